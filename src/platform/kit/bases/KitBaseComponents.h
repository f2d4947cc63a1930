#pragma once
// Registers the kit's stage-object bases (pickable item, item picker, kill zone,
// activation zone, pushable block, magnetic item, moving platform, jump pad) and their
// enums with the scene data registry. The game's subclasses register with
// .Inherit("<Base>") to take the base's fields and methods.
//
// Layer masks are read as lists of layer names (["Player"]) or a number.
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

void RegisterKitBaseComponents(ComponentRegistry& registry);

}  // namespace Engine
