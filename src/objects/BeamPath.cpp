#include "objects/BeamPath.h"

#include <cmath>

#include "level/StickmanWater.h"
#include "objects/LightReciever.h"
#include "objects/Mirror.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"

namespace BeamPath {

int DefaultLayers() { return Engine::LayerMask::GetMask({"Default", "Platforms", "OneWayPlatforms", "MovingPlatforms"}); }

uint64_t NextId() {
    // Ids only need to differ between traces; 2^64 steps never wrap.
    static uint64_t last = 0;
    return ++last;
}

Engine::Vector2 Reflect(Engine::Vector2 d, Engine::Vector2 n) {
    const float k = 2.0f * Engine::Vector2::Dot(d, n);
    return {d.x - k * n.x, d.y - k * n.y};
}

void Scroll(Engine::LineRenderer& line, float speed) {
    // One repeat of the texture looks the same as none; wrapping keeps the offset precise
    // however long the level runs.
    const double offset = std::fmod(Engine::Time::timeAsDouble() * static_cast<double>(speed), 1.0);
    line.material.SetTextureOffset("_MainTex", {static_cast<float>(offset), 0.0f});
}

namespace {

// Hits this close along the ray count as one surface (units).
constexpr float kTieDistance = 1e-3f;

bool IsElement(Engine::GameObject* go) { return MirrorOf(go) || RecieverOf(go) || WaterOf(go); }

}  // namespace

bool CastPast(Engine::Vector2 from, Engine::Vector2 dir, float distance, int mask,
              std::span<Engine::RaycastHit2D> hits, const Engine::GameObject& self, Engine::RaycastHit2D& out) {
    const int n = Engine::Physics2D::RaycastNonAlloc(from, dir, hits, distance, mask);
    bool found = false;
    for (int i = 0; i < n; ++i) {
        const Engine::RaycastHit2D& h = hits[static_cast<size_t>(i)];
        Engine::Collider2D* c = h.collider.Get();
        if (!c) continue;
        if (c->gameObject()->transform().IsChildOf(&self.transform())) continue;
        if (!found) {
            out = h;
            found = true;
            if (IsElement(c->gameObject())) return true;
            continue;
        }
        // Flush surfaces meet the ray at the same distance (a pool's floor lies on the
        // ground block under it, top to top): the beam element among them wins, whatever
        // order the broad phase reported them in.
        if (h.distance > out.distance + kTieDistance) break;
        if (IsElement(c->gameObject())) {
            out = h;
            return true;
        }
    }
    return found;
}

Mirror* MirrorOf(Engine::GameObject* go) { return go ? go->GetComponentInParent<Mirror>() : nullptr; }
LightReciever* RecieverOf(Engine::GameObject* go) { return go ? go->GetComponentInParent<LightReciever>() : nullptr; }
StickmanWater* WaterOf(Engine::GameObject* go) { return go ? go->GetComponentInParent<StickmanWater>() : nullptr; }

namespace {

void MoveSparkle(Engine::GameObject* hitEffect, Engine::Vector2 point) {
    if (hitEffect) hitEffect->transform().position({point.x, point.y, kEndZ});
}

}  // namespace

void SwitchOff(Engine::GameObject* target, uint64_t keep) {
    if (!target) return;
    if (Mirror* m = target->GetComponent<Mirror>()) {
        if (keep != 0 && m->tracedBy() == keep) return;
        m->ResetPass(NextId(), keep);
        m->target = {};
    } else if (LightReciever* r = target->GetComponent<LightReciever>()) {
        r->DarkenUnless(keep);
    } else if (StickmanWater* w = target->GetComponent<StickmanWater>()) {
        w->SetFrozen(false);
    }
}

void Continue(Trace& trace, Engine::GameObject& owner, Engine::Ref<Engine::GameObject>& target,
              Engine::LineRenderer& line, const Engine::RaycastHit2D& hit, Engine::Vector2 dir) {
    trace.travelled += hit.distance;
    line.SetPosition(1, {hit.point.x, hit.point.y, kEndZ});
    Engine::GameObject* hitObject = hit.collider.Get()->gameObject();

    if (Mirror* next = MirrorOf(hitObject)) {
        // Two mirrors facing each other, any closed loop and an overlong path end on the
        // mirror; what the owner lit before goes dark (the new path no longer gets there),
        // except what this trace has lit on its way here.
        if (next->target.Get() == &owner || next->tracedBy() == trace.id || trace.bounces >= kMaxBounces ||
            trace.travelled >= kMaxPathLength) {
            if (Engine::GameObject* old = target.Get()) {
                target = {};
                SwitchOff(old, trace.id);
            }
            return;
        }
        ++trace.bounces;
        target = Engine::Ref<Engine::GameObject>(next->gameObject());
        next->Follow(trace, hit.point, Reflect(dir, hit.normal));
        return;
    }
    if (!trace.ice) {
        if (LightReciever* r = RecieverOf(hitObject)) {
            target = Engine::Ref<Engine::GameObject>(r->gameObject());
            r->LightBy(trace.id);
            return;
        }
    } else if (StickmanWater* w = WaterOf(hitObject)) {
        target = Engine::Ref<Engine::GameObject>(w->gameObject());
        w->SetFrozen(true);
        return;
    }
    // An ordinary object.
    if (Engine::GameObject* old = target.Get()) {
        target = {};
        SwitchOff(old, trace.id);
    }
    MoveSparkle(trace.hitEffect, hit.point);
}

}  // namespace BeamPath
