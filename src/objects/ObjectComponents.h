#pragma once
// The stage-object components that scenes and prefabs can name (pickups, ...), with
// their data fields.
#include "platform/engine/ComponentRegistry.h"

void RegisterObjectComponents(Engine::ComponentRegistry& registry);
