#pragma once
// A hazard for the level tests: a trigger that hands a stickman entering it to the game's
// level manager (KillPlayer), to come back at `respawnPoint`. The game's own killzone does
// the same with more rules; the tests need only the hand-over.
#include "level/StickmanLevelManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "platform/kit/character/Character.h"
#include "platform/physics/Collider2D.h"

namespace LevelTest {

class TestKillTrigger : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> respawnPoint;
    Engine::FacingDirection facingDirection = Engine::FacingDirection::Right;
    int kills = 0;

    void OnTriggerEnter2D(Engine::Collider2D& other) override {
        Engine::Character* character = other.gameObject()->GetComponentInParent<Engine::Character>();
        StickmanLevelManager* level = StickmanLevelManager::Instance();
        if (!character || !level) return;
        ++kills;
        level->KillPlayer(character, respawnPoint.Get(), facingDirection);
    }

    static void Register(Engine::ComponentRegistry& registry) {
        registry.Register<TestKillTrigger>("TestKillTrigger")
            .Field("respawnPoint", &TestKillTrigger::respawnPoint)
            .Field("facingDirection", &TestKillTrigger::facingDirection);
    }
};

}  // namespace LevelTest
