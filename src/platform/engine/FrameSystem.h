#pragma once
// An engine module that takes part in the frame (input, physics, tweens, drawing).
// Systems are called in the order they were added, at the points named in World.h.
namespace Engine {

class World;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Start of the frame, before any fixed step: read input.
    virtual void BeginFrame(World& /*world*/) {}
    // In each fixed step, before FixedUpdate: advance the simulation by `step` seconds.
    virtual void FixedStep(World& /*world*/, float /*step*/) {}
    // In each fixed step, after FixedUpdate: deliver trigger and collision callbacks.
    virtual void AfterFixedUpdate(World& /*world*/) {}
    // After LateUpdate: tweens and other late animation, with scaled and real seconds.
    virtual void LateFrame(World& /*world*/, float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // Last: draw the frame.
    virtual void Render(World& /*world*/) {}
    // The active scene's objects are about to be destroyed by a scene load.
    virtual void SceneUnloading(World& /*world*/) {}
};

}  // namespace Engine
