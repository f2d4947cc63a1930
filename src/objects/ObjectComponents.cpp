#include "objects/ObjectComponents.h"

void RegisterObjectComponents(Engine::ComponentRegistry& registry) {
    (void)registry;
}
