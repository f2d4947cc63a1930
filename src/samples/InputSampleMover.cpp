/*
 * Moves a figure from input alone: Update applies the walk, then a jump, then the fall, and writes
 * the position back once.
 */
#include "samples/InputSampleMover.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "samples/SampleTable.h"

namespace Engine {

void InputSampleMover::Update() {
    const float dt = Time::deltaTime();
    Vector3 p = transform().position();
    p.x += Input::GetState(player, "Horizontal").value * speed * dt;
    if (mGrounded && Input::GetState(player, "Jump").down) {
        mVelocityY = jumpSpeed;
        mGrounded = false;
        ++mJumps;
    }
    if (!mGrounded) {
        // The height uses the velocity from before this frame's gravity: with the default values
        // and dt = 0.1, the first step rises 0.8 and leaves 5.5.
        p.y += mVelocityY * dt;
        mVelocityY -= gravity * dt;
        if (p.y <= groundY) {
            p.y = groundY;
            mVelocityY = 0.0f;
            mGrounded = true;
        }
    }
    transform().position(p);
}

STICKDUO_SAMPLE_COMPONENT(InputSampleMover) {
    type.Field(FIELD(player))
        .Field(FIELD(speed))
        .Field(FIELD(jumpSpeed))
        .Field(FIELD(gravity))
        .Field(FIELD(groundY));
}

}  // namespace Engine
