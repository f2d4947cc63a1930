/*
 * Makes this checkpoint the level's current one when a registered player enters its trigger, and
 * puts a player back at it on request. The level is updated before CheckpointReached is raised, so
 * listeners already find the new checkpoint there.
 */
#include "platform/kit/managers/CheckPoint.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/managers/LevelManager.h"
#include "platform/physics/Collider2D.h"

namespace Engine {

void CheckPoint::SpawnPlayer(Character* player) {
    if (player) player->RespawnAt(&transform(), facingDirection);
}

void CheckPoint::OnTriggerEnter2D(Collider2D& other) {
    GameObject* go = other.gameObject();
    Character* character = go ? go->GetComponentInParent<Character>() : nullptr;
    if (!character || character->characterType != CharacterType::Player) return;
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->IsPlayer(character)) return;
    CheckPoint* current = level->LiveCheckPoint();
    if (current == this) return;
    // Equal orders do not replace each other: with order 2 current, entering another 2 or a 1
    // changes nothing, while a 3 takes over.
    if (!forceAssignation && current && current->checkPointOrder >= checkPointOrder) return;
    level->SetCurrentCheckpoint(this);
    EngineEvent::Trigger(EngineEventType::CheckpointReached, gameObject());
}

STICKDUO_COMPONENT(CheckPoint) {
    type.Field(FIELD(checkPointOrder))
        .Field(FIELD(facingDirection))
        .Field(FIELD(forceAssignation));
}

}  // namespace Engine
