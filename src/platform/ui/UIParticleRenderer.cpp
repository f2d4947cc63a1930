/*
 * Draws the particles of a ParticleSystem through the canvas's drawing context. The first
 * successful call of system() caches the particle system and takes it away from the cameras, and
 * OnDestroy gives it back. DrawGraphic then composes one transform and one colour per live
 * particle.
 */
#include "platform/ui/UIParticleRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UiBindings.h"

namespace Engine {

ParticleSystem* UIParticleRenderer::system() {
    if (ParticleSystem* ps = mSystem.Get()) return ps;
    ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return nullptr;
    mSystem = ps;
    ps->SetDrawnByCameras(false);
    return ps;
}

// Called for its side effect: the cameras stop drawing the system before the first canvas draw.
void UIParticleRenderer::Awake() { system(); }

void UIParticleRenderer::OnDestroy() {
    // Uses the cached reference, since system() could look the component up and claim it again.
    if (ParticleSystem* ps = mSystem.Get()) ps->SetDrawnByCameras(true);
    mSystem.Reset();
}

void UIParticleRenderer::DrawGraphic(UIDrawContext& ctx, const RectF& /*rect*/, const Affine2D& localToPixel) {
    ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return;
    if (ps->simulationSpace != SimulationSpace::Local) {
        if (!mWarnedWorld)
            Log::Warning("UIParticleRenderer on " + gameObject()->Path() +
                         ": the particle system simulates in World space; only a Local one is drawn on a canvas");
        mWarnedWorld = true;
        return;
    }
    const Color tint = DrawColor(ctx.alpha);
    if (tint.a <= 0.0f) return;
    const SpritePtr& sprite = ps->sprite();
    if (!sprite || !sprite->image()) return;
    const Sprite& s = *sprite;
    const Vector2 unit = s.size();
    if (unit.x <= 0.0f || unit.y <= 0.0f) return;

    // Particle units to target pixels: the element's own map times unitsPerParticleUnit.
    const float k = unitsPerParticleUnit;
    // Only the axes are scaled. The origin stays, so particle (0, 0) remains on the element's own
    // origin; with k = 100, a particle at x = 0.4 lands 40 canvas units along.
    const Affine2D toPixel{localToPixel.origin, localToPixel.xAxis * k, localToPixel.yAxis * k};
    DrawContext& draw = ctx.draw();
    for (const Particle& p : ps->particles()) {
        Color c = ps->CurrentColor(p);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        if (c.a <= 0.0f) continue;
        const Vector2 size = ps->CurrentSize(p);
        // The sprite's local units to particle units, turned by the particle's rotation.
        Vector2 ax{size.x / unit.x, 0.0f}, ay{0.0f, size.y / unit.y};
        if (p.rotation != 0.0f) {
            const float r = p.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
            // Both axes are turned by the same angle, after scaling, so the sprite rotates without
            // shearing.
            ax = {ax.x * cs, ax.x * sn};
            ay = {-ay.y * sn, ay.y * cs};
        }
        // The position goes through the full map, the axes through its linear part only; applying
        // the origin to them would distort the sprite.
        const Affine2D m{toPixel.Apply({p.position.x, p.position.y}), toPixel.ApplyVector(ax), toPixel.ApplyVector(ay)};
        draw.DrawSpritePixels(s, m, c);
    }
    // Counts one for the whole system, however many particles were drawn.
    ++ctx.drawCalls;
}

STICKDUO_COMPONENT(UIParticleRenderer) { BindGraphicFields(type).Field(FIELD(unitsPerParticleUnit)); }

}  // namespace Engine
