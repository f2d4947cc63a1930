#pragma once
// Draws the ParticleSystem on its own object as a UI element ("UIParticleRenderer" in
// scene data): a burst of coins or hearts that shows in the canvas's order (after its
// parents and earlier siblings, before later ones, so above the panels drawn before
// it), faded by the CanvasGroups above it and tinted by `color` and the toolkit's tint.
// Like any graphic it needs a RectTransform on the object; the particles are not kept
// inside its rect. It takes no pointers unless raycastTarget is turned on (then over its
// rect).
//
// Units: the system simulates in its object's local space (SimulationSpace::Local; a
// World system is not drawn, warned once) in particle units, and a particle unit is
// `unitsPerParticleUnit` canvas units. So a system tuned for the stage (sizes of 0.4,
// speeds of 6 to 10 world units a second) looks on a canvas of 100 canvas units to a
// stage unit (the reference 1080 x 1920 against the stage's 10.8 x 19.2) the size it
// looks on the stage. Particle (0, 0) is the object's position (its rect's pivot).
// Each particle is drawn as the system draws it on the stage: its sprite centred on its
// position, sized, rotated and coloured as it is now (CurrentSize, CurrentColor).
//
// From its Awake on the cameras no longer draw the system (Drawable::drawnByCameras);
// destroying this component hands the system back to them. Disabling it hides the
// particles (they keep simulating). Drawing allocates nothing per particle.
#include "platform/engine/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine {

class UIParticleRenderer : public Graphic {
public:
    UIParticleRenderer() { raycastTarget = false; }

    float unitsPerParticleUnit = 100.0f;  // canvas units per particle unit

    // The system drawn (the first ParticleSystem on this object), or nullptr.
    ParticleSystem* system();

    void Awake() override;
    void OnDestroy() override;
    void DrawGraphic(UIDrawContext& ctx, const RectF& rect, const Affine2D& localToPixel) override;

private:
    Ref<ParticleSystem> mSystem;
    bool mWarnedWorld = false;
};

}  // namespace Engine
