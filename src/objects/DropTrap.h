#pragma once
// A heavy thing hanging over the way (a boulder on a rope) that falls when a stickman
// walks under it. At rest it sways gently, for ever (a 1 s rotation shake of 5 degrees,
// fading, looped). A collider tagged "Player" entering the drop trap's trigger area
// starts the tell: a strong shake (40 degrees, `dropDelay` seconds) with `warnSFX`;
// when that shake ends the object gets a dynamic Rigidbody2D and falls, with `dropSFX`.
// Several stickmen entering start several shakes; only the first to end drops it, once.
//
// The harm: `killzone` (a StickmanKillzone on the falling object, switched off in the
// data) is switched on when it drops and off again once it has come to rest, so the
// hanging object never kills and the fallen one is only ground to stand on. A fallen
// object stays fallen until the level reloads.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
}  // namespace Engine
class StickmanKillzone;

class DropTrap : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> trap;          // the hanging object (no Rigidbody2D until it drops)
    Engine::Ref<StickmanKillzone> killzone;        // its harm, on while it falls; may be empty
    float dropDelay = 0.8f;                        // s it shakes before it falls
    std::string dropSFX = "whoosh";
    std::string warnSFX = "creak";
    float maxDistanceSFX = 12.0f;                  // world units
    float restSpeed = 0.05f;                       // units/s under which a fallen object is at rest

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    bool dropped() const { return mDropped; }
    // The killzone is on: the object is falling.
    bool harmful() const;

private:
    void Drop();

    Engine::Ref<Engine::Rigidbody2D> mBody;
    bool mDropped = false;
    float mRestFor = 0.0f;  // s the fallen object has been still
};
