/*
 * Each frame LateUpdate asks ShouldShow whether the stickman above this object is the one under
 * control, switches the art to match and then places it. The place is worked out afresh from the
 * rest position that Awake saved, so neither the bob nor the lift can build up over time.
 * ShouldShow combines the state of the character, the level controller and a swap manager that is
 * looked up on demand and then kept.
 */
#include "level/StickmanControlMarker.h"

#include <cmath>

#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/CharacterSwapManager.h"
#include "platform/kit/character/Health.h"

void StickmanControlMarker::Awake() {
    if (Engine::GameObject* go = art.Get()) mRest = go->transform().localPosition();
}

Engine::Character* StickmanControlMarker::OwnCharacter() const {
    return gameObject()->GetComponentInParent<Engine::Character>();
}

const Engine::CharacterSwapManager* StickmanControlMarker::SwapManager() const {
    // A search that finds nothing leaves the ref empty, so the next call searches again.
    if (!mSwapManager)
        if (Engine::World* world = gameObject()->world())
            mSwapManager = Engine::Ref<Engine::CharacterSwapManager>(world->FindObjectOfType<Engine::CharacterSwapManager>());
    return mSwapManager.Get();
}

bool StickmanControlMarker::ShouldShow() const {
    Engine::Character* ch = OwnCharacter();
    if (!ch) return false;
    const Engine::CharacterSwap* swap = ch->FindAbility<Engine::CharacterSwap>();
    if (!swap || !swap->Current()) return false;
    // A character without a health component passes this test; the condition state below can still
    // hide the marker.
    if (const Engine::Health* health = ch->health(); health && health->isDead()) return false;
    if (ch->conditionState.CurrentState == Engine::CharacterCondition::Dead) return false;
    if (ch->movementState.CurrentState == Engine::MovementState::Win) return false;
    if (const StickmanManager* level = StickmanManager::Instance(); level && level->leaving()) return false;
    const Engine::CharacterSwapManager* swaps = SwapManager();
    if (!swaps || swaps->PlayerID != swap->PlayerID) return false;
    return swaps->characterSwaps.size() >= 2;
}

void StickmanControlMarker::LateUpdate() {
    Engine::GameObject* go = art.Get();
    if (!go) return;
    const bool show = ShouldShow();
    if (go->activeSelf() != show) go->SetActive(show);
    if (!show) return;
    Engine::Vector3 p = mRest;
    if (const Engine::GameObject* lift = liftWhileActive.Get(); lift && lift->activeInHierarchy()) p.y += liftHeight;
    // With a period of 0.9 s and a height of 0.08, the art is 0.08 up at 0.225 s and 0.08 down at
    // 0.675 s. The test keeps a period of 0 out of the division.
    if (bobPeriod > 0.0f) p.y += bobHeight * std::sin(Engine::Time::time() / bobPeriod * Engine::Mathf::TwoPi);
    go->transform().localPosition(p);
}

STICKDUO_COMPONENT(StickmanControlMarker) {
    type.Field(FIELD(art))
        .Field(FIELD(liftWhileActive))
        .Field(FIELD(liftHeight))
        .Field(FIELD(bobHeight))
        .Field(FIELD(bobPeriod));
}
