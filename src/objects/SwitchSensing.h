#pragma once
// The box casts of the switches: what stands on a pressure pad, who pushes a lever.
//
// A cast takes the bounding box of the given collider and sweeps a box of that size,
// unrotated, from its centre along `up` (the switch's up, unit length) over a distance
// equal to the box's height; every collider it touches on `layerMask` is looked at
// (triggers, and the colliders of the switch's own object and its children, never).
//
// A pad is pressed by a grounded character, or by any body that is not static (a crate,
// a moving platform); static scenery around it never presses it. A character in the
// air over it (jumping, falling) neither presses nor releases it.
#include "platform/engine/Vector2.h"

namespace Engine {
class BoxCollider2D;
class Character;
class GameObject;
}  // namespace Engine

class SwitchSensing {
public:
    enum class Pad { Clear, Pressed, Hovering };

    // What is on the pad sensed by `pad`; `owner` is the switch's object.
    static Pad SensePad(const Engine::BoxCollider2D* pad, Engine::Vector2 up, int layerMask,
                        const Engine::GameObject* owner);
    // The character found by the cast over `area` (the first one, nearest first), or
    // nullptr.
    static Engine::Character* FindCharacter(const Engine::BoxCollider2D* area, Engine::Vector2 up, int layerMask,
                                            const Engine::GameObject* owner);
    // The default mask of pads: the stickmen, moving platforms and the crates' layer.
    static int PadLayers();
    // The stickmen's layer.
    static int PlayerLayers();
    // `degrees` of a transform's rotation as its up direction.
    static Engine::Vector2 UpOf(float degrees);
};
