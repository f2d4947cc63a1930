#pragma once
// Every component type the game's scenes can name, registered once at start-up.
#include "platform/engine/ComponentRegistry.h"

void RegisterAllComponents(Engine::ComponentRegistry& registry);
