#include "app/ComponentCatalog.h"

void RegisterAllComponents(Engine::ComponentRegistry& registry) {
    (void)registry;
}
