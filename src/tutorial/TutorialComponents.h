#pragma once
// The tutorial components that level scenes can name, with their data fields.
#include "platform/engine/ComponentRegistry.h"

void RegisterTutorialComponents(Engine::ComponentRegistry& registry);
