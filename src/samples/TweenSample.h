#pragma once
// The tween sample: one visible object per kind of tween, all done within kLength
// seconds, on a portrait stage (its own camera keeps 10.8 units across, origin at the
// centre) with a UI panel at the bottom. At kShotTime (0.5 s) every object is caught
// mid-way, which is what its screenshot test checks.
//
// Stage objects (sprites and world labels):
// - "Ease <Name>": a ball that moves its x from kEaseFromX to kEaseToX in 1 s with that
//   ease, over a track, one row each from y = kFirstRowY down by kRowStep.
// - "Pulse": a heart that scales to 1.5 and back twice (yoyo, 4 plays of 0.4 s), ending at 1.
// - "Wheel": a wheel with a red mark at its top that turns by -855 degrees in 4 s (OutQuad),
//   every full turn kept (slot 0 to slot 3 of an 8-slot wheel plus two extra turns).
// - "Spinner": quarter turns forever, incrementally (90 degrees per 0.5 s), linear.
// - "Trap": a saw that shakes its rotation (strength 40, vibrato 30, randomness 20) for
//   1 s after a 0.25 s delay, back at its 10 degrees.
// - "Star": punches its rotation by 15 degrees in 1 s (vibrato 5, elasticity 1).
// - "Gift": a scale punch: after 0.4 s it swells by up to kGiftPunch and springs back
//   to 1 over 1 s (a custom ease that starts and ends at 0).
// - "Gem": its sprite colour goes from white to kGemColor in 1 s (linear) and back.
// UI (a screen canvas "Tween Canvas"):
// - "Panel": a sequence: pops from scale 0 to 1.1 and settles at 1 (0.3 s), then its three
//   stars ("Star 1" .. "Star 3") pop from 0 to 1 one after another (0.15 s each), then the
//   panel is tagged "Shown" (OutBack for the panel, OutQuad for the stars).
// - "Hint": a label whose alpha goes from 1 to 0.2 and back, twice (linear, 0.8 s a play).
// Needs a TweenSystem (the tweens are made in TweenSystem::Current()); the canvas needs a
// UISystem to be drawn.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {

class GameObject;
class World;

class TweenSample {
public:
    static constexpr float kLength = 4.0f;
    static constexpr float kShotTime = 0.5f;

    // Layout, world units.
    static constexpr float kEaseFromX = -4.0f;
    static constexpr float kEaseToX = 4.0f;
    static constexpr float kFirstRowY = 7.3f;
    static constexpr float kRowStep = 0.95f;
    static constexpr Vector2 kPulseAt{-3.6f, 0.95f};
    static constexpr Vector2 kWheelAt{-1.2f, 0.95f};
    static constexpr Vector2 kSpinnerAt{1.2f, 0.95f};
    static constexpr Vector2 kTrapAt{3.6f, 0.95f};
    static constexpr Vector2 kStarAt{-2.4f, -1.75f};
    static constexpr Vector2 kGiftAt{0.0f, -1.75f};
    static constexpr Vector2 kGemAt{2.4f, -1.75f};
    // Sizes at scale 1: the ball's and the heart's diameter, the wheel's radius to its
    // mark, the gift box's side.
    static constexpr float kBallSize = 0.56f;
    static constexpr float kHeartSize = 0.9f;
    static constexpr float kWheelMarkRadius = 0.6f;
    static constexpr float kGiftSize = 0.9f;
    static constexpr float kGiftPunch = 0.35f;
    static constexpr Color kGemColor{0.49f, 0.30f, 1.0f, 1.0f};

    struct Objects {
        std::vector<Ref<GameObject>> eases;  // Linear, OutQuad, InOutCubic, OutBack, OutBounce, Flash
        Ref<GameObject> pulse, wheel, spinner, trap, star, gift, gem;
        Ref<GameObject> canvas, panel, hint;
        std::vector<Ref<GameObject>> panelStars;
    };

    // Adds the objects and starts their tweens (they begin with the next frame).
    static Objects Build(World& world);
};

}  // namespace Engine
