/*
 * Fills one registry by handing it to each module's own register function in turn, the engine's
 * modules first and the game's after them. Which types exist is decided inside those functions;
 * only the list of modules is kept here.
 */
#include "app/ComponentCatalog.h"

#include "core/CoreComponents.h"
#include "home/HomeComponents.h"
#include "level/LevelComponents.h"
#include "objects/ObjectComponents.h"
#include "services/ServiceComponents.h"
#include "tutorial/TutorialComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/skeleton/SkeletonComponents.h"
#include "platform/input/InputComponents.h"
#include "platform/kit/bases/KitBaseComponents.h"
#include "platform/kit/character/CharacterComponents.h"
#include "platform/kit/managers/KitManagerComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/sound/SoundComponents.h"
#include "platform/tween/TweenComponents.h"
#include "platform/ui/UiComponents.h"
#include "ui/UiToolkitComponents.h"
#include "ui/VisualHelperComponents.h"

// A new module needs its header included above and a call here, since nothing in this function
// finds modules by itself. The registry belongs to the caller and is filled in place, and no
// result comes back to tell whether a module added anything.
void RegisterAllComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterAnimComponents(registry);
    Engine::RegisterSkeletonComponents(registry);
    Engine::RegisterInputComponents(registry);
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterSoundComponents(registry);
    Engine::RegisterTweenComponents(registry);
    Engine::RegisterUiComponents(registry);
    Engine::RegisterKitCharacterComponents(registry);
    Engine::RegisterKitManagerComponents(registry);
    Engine::RegisterKitBaseComponents(registry);
    RegisterCoreComponents(registry);
    RegisterServiceComponents(registry);
    RegisterUiToolkitComponents(registry);
    RegisterVisualHelperComponents(registry);
    RegisterHomeComponents(registry);
    RegisterLevelComponents(registry);
    RegisterObjectComponents(registry);
    RegisterTutorialComponents(registry);
}
