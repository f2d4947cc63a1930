#include "app/ComponentCatalog.h"

#include "core/CoreComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/sound/SoundComponents.h"

void RegisterAllComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterAnimComponents(registry);
    Engine::RegisterInputComponents(registry);
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterSoundComponents(registry);
    RegisterCoreComponents(registry);
}
