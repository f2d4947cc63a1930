#pragma once
// Registers the input module's components with the scene data registry.
namespace Engine {
class ComponentRegistry;
// InputSampleMover (player, speed, jumpSpeed, gravity, groundY).
void RegisterInputComponents(ComponentRegistry& registry);
}  // namespace Engine
