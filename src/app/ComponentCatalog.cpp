#include "app/ComponentCatalog.h"

#include "core/CoreComponents.h"
#include "platform/anim/AnimComponents.h"

void RegisterAllComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterAnimComponents(registry);
    RegisterCoreComponents(registry);
}
