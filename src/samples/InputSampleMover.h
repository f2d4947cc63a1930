#pragma once
// The input sample's stick figure stand-in: walks along x with the player's Horizontal
// axis and jumps on Jump (a simple ballistic hop above `groundY`, no physics).
#include <string>

#include "platform/engine/Component.h"

namespace Engine {

class InputSampleMover : public Component {
public:
    std::string player = "Player1";
    float speed = 4.0f;       // world units a second at full axis
    float jumpSpeed = 8.0f;   // world units a second, upwards, when a jump starts
    float gravity = 25.0f;    // world units a second squared
    float groundY = 0.0f;

    void Update() override;

    bool grounded() const { return mGrounded; }
    int jumps() const { return mJumps; }

private:
    float mVelocityY = 0.0f;
    bool mGrounded = true;
    int mJumps = 0;
};

}  // namespace Engine
