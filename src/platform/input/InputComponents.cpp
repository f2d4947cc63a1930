/*
 * Ties five InputSampleMover members to string keys in the registry; key and member pointer are
 * given separately, so renaming a member does not force a new key.
 */
#include "platform/input/InputComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/InputSampleMover.h"

namespace Engine {

void RegisterInputComponents(ComponentRegistry& registry) {
    registry.Register<InputSampleMover>("InputSampleMover")
        .Field("player", &InputSampleMover::player)
        .Field("speed", &InputSampleMover::speed)
        .Field("jumpSpeed", &InputSampleMover::jumpSpeed)
        .Field("gravity", &InputSampleMover::gravity)
        .Field("groundY", &InputSampleMover::groundY);
}

}  // namespace Engine
