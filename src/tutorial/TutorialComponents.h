#pragma once
// The tutorial components that scenes can name, with their data fields and the methods
// data-bound events may call.
#include "platform/engine/ComponentRegistry.h"

void RegisterTutorialComponents(Engine::ComponentRegistry& registry);
