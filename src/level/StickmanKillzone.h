#pragma once
// The game's hazard (spikes, saws, pits): the kit's kill zone, handing a stickman that
// touches it to the level manager so that it comes back at this hazard's respawn point.
//
// When a target collider touches the zone (the kit's trigger and solid paths, see
// KillZone.h), its object must carry a Character and a CharacterSwap (a stickman, not a
// crate or a prop) and the character must not already be Dead; then
// StickmanLevelManager::KillPlayer(character, respawnPoint, facing) where facing is Right
// when the respawn point's x is not greater than the zone's own x (the stickman comes
// back facing the way it was heading) and Left otherwise. Only the collider's own object
// counts, not its parents, so an area under a stickman (its magnet) never kills it.
// Without a level manager in the scene the kit's plain kill (its Health) is used.
#include "platform/engine/Object.h"
#include "platform/kit/bases/KillZone.h"
#include "platform/kit/character/CharacterTypes.h"

namespace Engine {
class Character;
class CharacterSwap;
class GameObject;
}  // namespace Engine

class StickmanKillzone : public Engine::KillZone {
public:
    // Level data. The object whose position is the respawn place; empty: the level
    // manager's current checkpoint.
    Engine::Ref<Engine::GameObject> respawnPoint;

    void OnCollideWith(Engine::GameObject* object) override;

    // Right when the respawn point is left of the zone or level with it, else Left; Right
    // without a respawn point.
    Engine::FacingDirection RespawnFacing() const;

protected:
    // Whether this hazard kills `character` (alive, with its swap ability `swap`). The
    // killzone kills every stickman; the water only the one of its order.
    virtual bool Kills(const Engine::Character& character, const Engine::CharacterSwap& swap) const;
};
