#pragma once
// Carries grounded characters by what they stand on after the frame's tweens, so a
// platform moved by a tween (or by anything else during the frame) and the character on
// it are drawn together, with no lag and no jitter whatever the frame rate.
//
// One per world, made by the first CharacterController that is enabled there and added
// to the world's systems then (so after the tweens the host added first); it removes
// and deletes itself when its last controller is disabled. Supports are carried before
// their riders (a character on a character on a platform).
#include <cstddef>
#include <vector>

#include "platform/engine/FrameSystem.h"

namespace Engine {

class CharacterController;
class World;

class CharacterCarrySystem : public FrameSystem {
public:
    static void Join(World& world, CharacterController* controller);
    static void Leave(World& world, CharacterController* controller);
    // The system of `world`, or nullptr.
    static CharacterCarrySystem* Of(const World& world);

    void LateFrame(World& world, float deltaTime, float unscaledDeltaTime) override;
    // Carries every controller, supports first.
    void CarryAll();
    size_t controllerCount() const { return mControllers.size(); }

private:
    explicit CharacterCarrySystem(World& world) : mWorld(&world) {}

    World* mWorld;
    std::vector<CharacterController*> mControllers;
    std::vector<CharacterController*> mScratch;
};

}  // namespace Engine
