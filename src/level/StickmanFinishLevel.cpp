/*
 * CheckConditions decides who may work the gate, the two trigger actions turn entering and leaving
 * into events, and GateOpen and GateClose move the leaf and report to the level controller. Both
 * swings drive one number, mOpening, which ApplyOpening turns into the leaf's scale and position.
 * Those are measured from the rest values that Awake saves, so the leaf must be shut at that time.
 */
#include "level/StickmanFinishLevel.h"

#include "level/StickmanManager.h"
#include "level/StickmanWaveHand.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

void StickmanFinishLevel::MoveLeaf(Tween& tweener, GameObject* leaf, float y, float seconds, Ease ease) {
    // The old tween is stopped first, even when there is no leaf, so that two tweens never write
    // the same y.
    tweener.Kill();
    if (!leaf) return;
    tweener = TransformTweens::LocalMoveY(leaf->transform(), y, seconds).SetEase(ease);
}

void StickmanFinishLevel::Awake() {
    ActivationZone::Awake();
    if (GameObject* leaf = imgGate.Get()) {
        mLeafRest = leaf->transform().localPosition();
        mLeafRestScaleX = leaf->transform().localScale().x;
    }
}

void StickmanFinishLevel::ApplyOpening(float opening) {
    mOpening = opening;
    GameObject* leaf = imgGate.Get();
    if (!leaf) return;
    // Half open gives 1 - 0.5 * 0.86 = 0.57 of the rest width, fully open 0.14.
    const float share = 1.0f - opening * (1.0f - kOpenWidthShare);
    Transform& t = leaf->transform();
    Vector3 scale = t.localScale();
    scale.x = mLeafRestScaleX * share;
    t.localScale(scale);
    // The hinge (the left edge) stays put: the middle moves right by the width lost / 2.
    Vector3 p = mLeafRest;
    // Fully open at a rest scale of 1, the middle goes left by 0.82 * 0.86 = 0.7052 and the half
    // width shrinks to 0.1148. Together they make 0.82, so the left edge is where it was at rest.
    p.x -= leafHalfWidth * mLeafRestScaleX * (1.0f - share);
    t.localPosition(p);
}

void StickmanFinishLevel::SwingLeaf(float opening, float seconds, Ease ease) {
    tweener.Kill();
    GameObject* leaf = imgGate.Get();
    if (!leaf) return;
    // The tween reads mOpening as its start, so a gate told to close when 0.4 open swings back
    // from 0.4.
    tweener = Tweens::To<float>(
                  leaf, [this] { return mOpening; }, [this](float v) { ApplyOpening(v); }, opening, seconds)
                  .SetEase(ease);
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

void StickmanFinishLevel::PlayGateSound(const std::string& clip, Vector3 at) {
    if (clip.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clip, at);
}

void StickmanFinishLevel::GateOpen() {
    SwingLeaf(1.0f, kOpenSeconds, Ease::InExpo);
    PlayGateSound(openSound, transform().position());
    if (Character* inside = currentCharacter())
        if (StickmanWaveHand* wave = inside->FindAbility<StickmanWaveHand>()) {
            wave->OpenedGate();
            // Kept so that GateClose stops this same hand, since by then the stickman may no
            // longer be the zone's current character.
            mWave = wave;
        }
    // The report comes last, so the swing, sound and wave have begun when the controller reacts.
    if (StickmanManager* manager = StickmanManager::Instance()) manager->OpenedGate(OderPlayerType);
}

void StickmanFinishLevel::GateClose() {
    SwingLeaf(0.0f, kCloseSeconds, Ease::OutBounce);
    if (StickmanWaveHand* wave = mWave.Get()) wave->ClosedGate();
    mWave.Reset();
    if (StickmanManager* manager = StickmanManager::Instance()) manager->ClosedGate(OderPlayerType);
}

STICKDUO_COMPONENT(StickmanFinishLevel, "ActivationZone") {
    type.Field(FIELD(OderPlayerType))
        .Field(FIELD(imgGate))
        .Field(FIELD(leafHalfWidth))
        .Field(FIELD(openSound))
        .Method("GateOpen", &StickmanFinishLevel::GateOpen)
        .Method("GateClose", &StickmanFinishLevel::GateClose);
}
