/*
 * Binds two component classes, and one member of the first, to the string names that scene data
 * uses.
 */
#include "core/CoreComponents.h"

#include "core/DontDestroyObject.h"
#include "core/SceneTransitionManager.h"

void RegisterCoreComponents(Engine::ComponentRegistry& registry) {
    registry.Register<SceneTransitionManager>("SceneTransitionManager").Field("animation", &SceneTransitionManager::animation);
    registry.Register<DontDestroyObject>("DontDestroyObject");
}
