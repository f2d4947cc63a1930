#pragma once
// The tween sample: one object per kind of tween, all done within kLength seconds.
// - "Ease <Name>": moves its x from 0 to 5 in 1 s with that ease (one row each).
// - "Pulse": scales to 1.5 and back twice (yoyo, 4 plays of 0.25 s), ending at 1.
// - "Wheel": turns by -855 degrees in 4 s, every full turn kept (slot 0 to slot 3 of
//   an 8-slot wheel plus two extra turns), ending at -855.
// - "Spinner": quarter turns forever, incrementally (90 degrees per 0.5 s), linear.
// - "Trap": shakes its rotation (strength 40, vibrato 30, randomness 20) for 1 s after
//   a 0.5 s delay, back at its 10 degrees.
// - "Star": punches its rotation by 15 degrees in 1 s (vibrato 5, elasticity 1).
// - "Panel": a sequence: pops from scale 0 to 1.1 and settles at 1, then is tagged "Shown".
// Needs a TweenSystem (the tweens are made in TweenSystem::Current()).
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

class GameObject;
class World;

class TweenSample {
public:
    static constexpr float kLength = 4.0f;

    struct Objects {
        std::vector<Ref<GameObject>> eases;  // Linear, OutQuad, InOutCubic, OutBack, OutBounce, Flash
        Ref<GameObject> pulse, wheel, spinner, trap, star, panel;
    };

    // Adds the objects and starts their tweens (they begin with the next frame).
    static Objects Build(World& world);
};

}  // namespace Engine
