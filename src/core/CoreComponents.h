#pragma once
// Component types of the core game folder, for scene data.
#include "platform/engine/ComponentRegistry.h"

// Registers SceneTransitionManager (field "animation": the object path of its
// AnimationPlayer) and DontDestroyObject (no fields).
void RegisterCoreComponents(Engine::ComponentRegistry& registry);
