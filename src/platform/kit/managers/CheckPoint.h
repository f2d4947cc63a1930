#pragma once
// A place a player comes back to after a death. It becomes the level's current
// checkpoint when a player character enters its trigger (a trigger collider on the
// same object) and its order is above the current one's, or always with
// forceAssignation; CheckpointReached is raised then.
#include "platform/engine/Component.h"
#include "platform/kit/character/CharacterTypes.h"

namespace Engine {

class Character;
class Collider2D;

class CheckPoint : public Component {
public:
    int checkPointOrder = 0;
    FacingDirection facingDirection = FacingDirection::Right;
    bool forceAssignation = false;

    // Brings `player` back here, facing facingDirection (Character::RespawnAt).
    void SpawnPlayer(Character* player);
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace Engine
