#pragma once
// Component types of the animation module, for scene data.
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

// Registers "AnimationPlayer" with its fields clips, clip, playAutomatically and
// ignoreTimeScale. The clips named are loaded while the scene is built, so a missing or
// broken clip file fails the scene load with an error naming the scene, object and field.
// Registers "Animator" with controller, speed and updateMode (Normal | UnscaledTime);
// the controller is loaded the same way, so a missing or broken controller file fails
// the scene load naming the scene, object and field and then the controller's own file
// and field.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace Engine
