#include "level/StickmanFinishLevel.h"

#include "level/StickmanManager.h"
#include "level/StickmanWaveHand.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TransformTweens.h"

using namespace Engine;

void StickmanFinishLevel::MoveLeaf(Tween& tweener, GameObject* leaf, float y, float seconds, Ease ease) {
    tweener.Kill();
    if (!leaf) return;
    tweener = TransformTweens::LocalMoveY(leaf->transform(), y, seconds).SetEase(ease);
}

bool StickmanFinishLevel::CheckConditions(Collider2D* collider) {
    if (!collider) return false;
    const CharacterSwap* swap = collider->gameObject()->GetComponentInParent<CharacterSwap>();
    if (!swap || swap->Order != OderPlayerType) return false;
    const StickmanManager* manager = StickmanManager::Instance();
    if (!manager || !manager->HasKey(OderPlayerType)) return false;
    return ActivationZone::CheckConditions(collider);
}

void StickmanFinishLevel::TriggerButtonAction(GameObject* /*object*/) {
    if (activable) activationEvent.Invoke();
}

void StickmanFinishLevel::TriggerExitAction(GameObject* /*object*/) {
    if (activable) exitEvent.Invoke();
}

void StickmanFinishLevel::GateOpen() {
    MoveLeaf(tweener, imgGate.Get(), kOpenY, kOpenSeconds, Ease::InExpo);
    if (Character* inside = currentCharacter())
        if (StickmanWaveHand* wave = inside->FindAbility<StickmanWaveHand>()) {
            wave->OpenedGate();
            mWave = wave;
        }
    if (StickmanManager* manager = StickmanManager::Instance()) manager->OpenedGate(OderPlayerType);
}

void StickmanFinishLevel::GateClose() {
    MoveLeaf(tweener, imgGate.Get(), kClosedY, kCloseSeconds, Ease::OutBounce);
    if (StickmanWaveHand* wave = mWave.Get()) wave->ClosedGate();
    mWave.Reset();
    if (StickmanManager* manager = StickmanManager::Instance()) manager->ClosedGate(OderPlayerType);
}

STICKDUO_COMPONENT(StickmanFinishLevel, "ActivationZone") {
    type.Field(FIELD(OderPlayerType))
        .Field(FIELD(imgGate))
        .Method("GateOpen", &StickmanFinishLevel::GateOpen)
        .Method("GateClose", &StickmanFinishLevel::GateClose);
}
