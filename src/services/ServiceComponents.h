#pragma once
// The services' components that scenes can name: "AdsManager" and "FirebaseManager"
// (no fields: they take their settings from the installed services).
#include "platform/engine/ComponentRegistry.h"

void RegisterServiceComponents(Engine::ComponentRegistry& registry);
