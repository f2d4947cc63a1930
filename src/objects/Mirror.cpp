/*
 * Carries a beam through one mirror and takes its path down again. Reflect and IceReflect open a
 * new trace and pass it to Follow, which draws the start of the segment, casts the ray and leaves
 * the rest to BeamPath::Continue. ResetPass walks the target links the other mirrors hold, using
 * mTracedBy and mResetPass to tell what to leave alone.
 */
#include "objects/Mirror.h"

#include <algorithm>

#include "level/StickmanWater.h"
#include "objects/LightReciever.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"

void Mirror::Reflect(Engine::Vector3 startPos, Engine::Vector3 direction, float scrollSpeed, int layerMask,
                     Engine::GameObject* hitEffect) {
    BeamPath::Trace trace{BeamPath::NextId(), scrollSpeed, layerMask, hitEffect};
    Follow(trace, {startPos.x, startPos.y}, {direction.x, direction.y});
}

void Mirror::IceReflect(Engine::Vector3 startPos, Engine::Vector3 direction, float scrollSpeed, int layerMask,
                        Engine::GameObject* hitEffect, const Engine::Material& iceMaterial) {
    BeamPath::Trace trace{BeamPath::NextId(), scrollSpeed, layerMask, hitEffect, true, &iceMaterial};
    Follow(trace, {startPos.x, startPos.y}, {direction.x, direction.y});
}

void Mirror::Follow(BeamPath::Trace& trace, Engine::Vector2 startPos, Engine::Vector2 direction) {
    // Marked before the early returns, so a mirror whose ray hits nothing still counts as reached
    // by this trace.
    mTracedBy = trace.id;
    Engine::LineRenderer* line = laserLine.Get();
    if (!line) return;
    if (trace.ice && trace.iceMaterial) line->material = *trace.iceMaterial;
    line->positionCount(2);
    line->SetPosition(0, {startPos.x, startPos.y, 0.0f});
    BeamPath::Scroll(*line, trace.scrollSpeed);

    // The ray may not outrun what is left of the path's total length: with 3 units left, it is
    // cast 3 units at most. With none left the path stops here.
    const float reach = std::min(BeamPath::kRayLength, BeamPath::kMaxPathLength - trace.travelled);
    Engine::RaycastHit2D hit;
    if (reach <= 0.0f || !BeamPath::CastPast(startPos, direction, reach, trace.layerMask, hits, *gameObject(), hit))
        return;
    BeamPath::Continue(trace, *gameObject(), target, *line, hit, direction);
}

// A new pass id lets every linked mirror take part once, and a keep of 0 spares none of them.
void Mirror::Reset() { ResetPass(BeamPath::NextId(), 0); }

void Mirror::ResetPass(uint64_t pass, uint64_t keep) {
    if (mResetPass == pass) return;  // old links that loop back: this mirror is done
    // Set before following target, or two mirrors linked to each other would call back and forth
    // without end.
    mResetPass = pass;
    if (keep != 0 && mTracedBy == keep) return;
    if (Engine::GameObject* next = target.Get()) {
        if (Mirror* m = next->GetComponent<Mirror>()) m->ResetPass(pass, keep);
        else if (LightReciever* r = next->GetComponent<LightReciever>()) r->DarkenUnless(keep);
        else if (StickmanWater* w = next->GetComponent<StickmanWater>()) w->SetFrozen(false);
    }
    // Both ends go to the same point, which lit() reads as not drawn.
    if (Engine::LineRenderer* line = laserLine.Get()) {
        line->positionCount(2);
        line->SetPosition(0, {});
        line->SetPosition(1, {});
    }
}

bool Mirror::lit() const {
    const Engine::LineRenderer* line = laserLine.Get();
    if (!line || line->positionCount() < 2) return false;
    const Engine::Vector3 a = line->GetPosition(0), b = line->GetPosition(1);
    return a.x != b.x || a.y != b.y;
}

STICKDUO_COMPONENT(Mirror) {
    type.Required("laserLine", &Mirror::laserLine).Check([](Mirror& m, Engine::LoadContext& ctx) {
        // One collider that is not a trigger is enough, on the mirror or below it.
        for (Engine::Collider2D* c : m.gameObject()->GetComponentsInChildren<Engine::Collider2D>(true))
            if (!c->isTrigger) return;
        ctx.field = "collider";
        ctx.Fail("a mirror needs a solid collider (its glass) on its object or a child");
    });
}
