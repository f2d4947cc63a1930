#pragma once
// A lift that makes one trip when a stickman first steps on it: to `destination` in
// `duration` seconds (linear), and with roundTrip back to where it started in as long
// again. At the end of the trip its trigger area (the box collider that is a trigger)
// goes off for the rest of the attempt and, with rotateOnComplete, `door1` swings open:
// its upper limit becomes angleRotate and its motor turns it at 200 degrees/s that way.
//
// A stickman rides it by the character controller's carrying (what it stands on carries
// it), never by being made a child of the platform: its object path stays the same for
// scripts and level data, and nothing carries it twice. The platform needs a kinematic
// Rigidbody2D so the tween's moves travel by velocity.
//
// The rail: a line renderer on this object, drawn from the start to the destination in
// world space (offset by a few hundredths so it shows under the platform's middle) when
// the trip is horizontal or vertical; a diagonal trip draws none but travels all the same.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Collider2D;
class HingeJoint2D;
}  // namespace Engine

class ItemMovingPlatform : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> destination;  // required: where the trip goes
    float duration = 2.0f;                        // seconds of one leg (> 0)
    bool roundTrip = false;
    bool rotateOnComplete = false;
    Engine::Ref<Engine::HingeJoint2D> door1;  // required with rotateOnComplete
    float angleRotate = 90.0f;                // degrees; its sign gives the way (not 0)
    std::string moveSound = "lift";           // when the trip starts; "" for none

    static constexpr float kDoorSpeed = 200.0f;  // degrees/s

    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    bool moved() const { return mMoved; }
    bool finished() const { return mFinished; }
    Engine::Vector3 origin() const { return mOrigin; }

private:
    void Finish();
    void Rotate();

    bool mMoved = false;
    bool mFinished = false;
    Engine::Vector3 mOrigin;
};
