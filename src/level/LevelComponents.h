#pragma once
// The level-play components that scenes and prefabs can name, with their data fields.
// The stickman's classes take every field of the kit class they stand in for
// ("Stickman" has the fields of "Character", and so on).
#include "platform/engine/ComponentRegistry.h"

void RegisterLevelComponents(Engine::ComponentRegistry& registry);
