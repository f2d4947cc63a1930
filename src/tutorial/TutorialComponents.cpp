#include "tutorial/TutorialComponents.h"

void RegisterTutorialComponents(Engine::ComponentRegistry& registry) {
    (void)registry;
}
