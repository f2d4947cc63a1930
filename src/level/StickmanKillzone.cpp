/*
 * Narrows a touch down to a living stickman that Kills accepts, then passes it to the level
 * manager with the respawn point and the facing. Without a level manager the base KillZone handles
 * the touch.
 */
#include "level/StickmanKillzone.h"

#include "level/StickmanLevelManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"

using namespace Engine;

void StickmanKillzone::OnCollideWith(GameObject* object) {
    if (!object) return;
    Character* character = object->GetComponent<Character>();
    CharacterSwap* swap = object->GetComponent<CharacterSwap>();
    if (!character || !swap) return;
    // A body already falling through after a death is never killed twice.
    if (character->conditionState.CurrentState == CharacterCondition::Dead) return;
    // Asked after the null and Dead checks, so an override can rely on a character that is not
    // Dead and has its swap ability.
    if (!Kills(*character, *swap)) return;
    if (StickmanLevelManager* level = StickmanLevelManager::Instance()) {
        level->KillPlayer(character, respawnPoint.Get(), RespawnFacing());
        return;
    }
    KillZone::OnCollideWith(object);
}

FacingDirection StickmanKillzone::RespawnFacing() const {
    const GameObject* point = respawnPoint.Get();
    if (!point) return FacingDirection::Right;
    // With the zone at x = 5, a point at x = 3 gives Right and one at x = 8 gives Left.
    return point->transform().position().x <= transform().position().x ? FacingDirection::Right : FacingDirection::Left;
}

bool StickmanKillzone::Kills(const Character& /*character*/, const CharacterSwap& /*swap*/) const { return true; }

STICKDUO_COMPONENT(StickmanKillzone, "KillZone") { type.Field(FIELD(respawnPoint)); }
