/*
 * Counts the keys brought into a cage and works its door. The zone's enter and exit actions update
 * keyIndex and exchange the key sprite with StickmanManager, then fire events; the level data
 * leads those events back to GateOpen and GateClose, which move the door and report the exits.
 * Start has to run first, since it records the resting places in keyPos that later flights aim
 * for.
 */
#include "level/StickmanCageFinishLevel.h"

#include <algorithm>

#include "core/Config.h"
#include "core/JsonHelper.h"
#include "level/StickmanFinishLevel.h"
#include "level/StickmanManager.h"
#include "level/StickmanSkin.h"
#include "level/StickmanWaveHand.h"
#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {

// Guards keyIndex and keyPos, which have kKeys elements; the -1 that OrderOf gives for "no
// character" fails here too.
bool ValidOrder(int order) { return order >= 0 && order < StickmanCageFinishLevel::kKeys; }

}  // namespace

void StickmanCageFinishLevel::Start() {
    for (int i = 0; i < kKeys; ++i) {
        keyIndex[i] = false;
        if (GameObject* key = Key(i)) {
            // Recorded before any flight moves the sprite, as its place could not be recovered
            // later.
            keyPos[i] = key->transform().position();
            key->SetActive(false);  // shown once its stickman hands it over
        }
    }
    skinDatas.clear();
    if (!skinDatasText.empty()) {
        // A catalogue that cannot be read leaves skinDatas empty, and RescueSkinFor then gives 0.
        if (auto list = Utilities::Common::JsonHelper::GetJsonList<SkinData>(skinDatasText.text())) skinDatas = std::move(*list);
    }
    // The level's number; a scene not named "Level N" matches no catalogue entry.
    int level = -1;
    std::string prefix;
    if (!StickmanManager::ParseLevelNumber(gameObject()->world()->activeScene().name(), level, prefix)) level = -1;
    rescueSkinId = RescueSkinFor(skinDatas, level);
    DressPrisoners();
}

// With two entries for level 5, ids 3 and 8 in that order, the result is 3.
int StickmanCageFinishLevel::RescueSkinFor(const std::vector<SkinData>& catalogue, int level) {
    for (const SkinData& entry : catalogue)
        if (entry.level == level) return entry.id;
    return 0;
}

void StickmanCageFinishLevel::DressPrisoners() {
    for (size_t i = 0; i < skin.size(); ++i) {
        SkeletonAnimation* model = skin[i].Get();
        if (!model) continue;
        const std::string name = StickmanSkin::SkinName(rescueSkinId, static_cast<int>(i));
        const std::string previous = model->initialSkinName;
        // Set before the skeleton is fetched, so a model that has none yet keeps the new name,
        // untested.
        model->initialSkinName = name;
        Skeleton* skeleton = model->skeleton();
        if (!skeleton) continue;
        // An unknown name keeps the current skin (the skeleton warns), and so does a rebuild.
        if (!skeleton->SetSkin(name)) model->initialSkinName = previous;
        // Follows SetSkin so that the pose is built from the skin now worn.
        skeleton->SetToSetupPose();
    }
}

// Searches upwards, so a collider on a child of the character still finds its swap ability.
int StickmanCageFinishLevel::OrderOf(const GameObject* object) {
    const CharacterSwap* swap = object ? object->GetComponentInParent<CharacterSwap>() : nullptr;
    return swap ? swap->Order : -1;
}

bool StickmanCageFinishLevel::Asks(int order) const {
    return ValidOrder(order) && std::find(OderPlayerType.begin(), OderPlayerType.end(), order) != OderPlayerType.end();
}

// Checked against the list's real length: data may give fewer sprites than kKeys, and callers
// handle the null.
GameObject* StickmanCageFinishLevel::Key(int order) const {
    if (order < 0 || order >= static_cast<int>(keySprite.size())) return nullptr;
    return keySprite[static_cast<size_t>(order)].Get();
}

// For OderPlayerType {0, 1} and only key 0 in, order 1 returns false; for {1}, key 1 alone is
// enough. `asked` keeps an empty list from counting as complete.
bool StickmanCageFinishLevel::AllKeysIn() const {
    bool asked = false;
    for (int order = 0; order < kKeys; ++order) {
        if (!Asks(order)) continue;
        asked = true;
        if (!keyIndex[order]) return false;
    }
    return asked;
}

// The kit's conditions are asked last, for a stickman that passed the rest. Without a
// StickmanManager nobody passes.
bool StickmanCageFinishLevel::CheckConditions(Collider2D* collider) {
    if (!collider) return false;
    const int order = OrderOf(collider->gameObject());
    if (!Asks(order)) return false;
    const StickmanManager* manager = StickmanManager::Instance();
    if (!manager || !manager->HasKey(order)) return false;
    return ActivationZone::CheckConditions(collider);
}

void StickmanCageFinishLevel::TriggerButtonAction(GameObject* object) {
    const int order = OrderOf(object);
    if (!ValidOrder(order)) return;
    // Set before AllKeysIn is asked below, so the last key counts itself. A key without a sprite
    // counts as well.
    keyIndex[order] = true;
    GameObject* key = Key(order);
    if (key) {
        Tweens::Kill(key);  // a flight back to the HUD still under way
        key->SetActive(true);
    }
    // The manager receives the sprite and its resting place; with no manager the sprite is put
    // there at once.
    if (StickmanManager* manager = StickmanManager::Instance()) manager->GiveKey(order, key, keyPos[order]);
    else if (key) key->transform().position(keyPos[order]);
    if (activable && AllKeysIn()) activationEvent.Invoke();
}

// The exit event lies outside the order check, so it fires for any object passed in and also when
// the door never opened; GateClose has to cope with a closed door.
void StickmanCageFinishLevel::TriggerExitAction(GameObject* object) {
    const int order = OrderOf(object);
    if (ValidOrder(order)) {
        keyIndex[order] = false;
        GameObject* key = Key(order);
        Vector3 from = transform().position();
        if (key) {
            Tweens::Kill(key);  // its flight in stops where it is, and the key leaves from there
            // Read after the flight is stopped and before the sprite is hidden. Without a sprite
            // the key leaves from the cage's own position.
            from = key->transform().position();
            key->SetActive(false);
        }
        if (StickmanManager* manager = StickmanManager::Instance()) manager->PickedKey(order, from);
    }
    if (activable) exitEvent.Invoke();
}

// The door, celebrations and wave come before the index check, so a bad index still opens the cage
// but reports no exit.
void StickmanCageFinishLevel::GateOpen(int index) {
    StickmanFinishLevel::MoveLeaf(tweener, imgGate.Get(), kOpenY, kOpenSeconds, Ease::InExpo);
    // The level data calls GateOpen once per index in the same activation: one door, one sound.
    if (!doorOpen) StickmanFinishLevel::PlayGateSound(openSound, transform().position());
    doorOpen = true;
    const int names = static_cast<int>(skinAnimWinNames.size());
    for (const Ref<SkeletonAnimation>& ref : skin) {
        SkeletonAnimation* model = ref.Get();
        AnimationState* state = model ? model->state() : nullptr;
        if (!state || names == 0) continue;
        // A second call in the same activation draws again and replaces the animation just set.
        state->SetAnimation(0, skinAnimWinNames[static_cast<size_t>(Config::EasyRandom(0, names))], true);
    }
    if (Character* inside = currentCharacter())
        if (StickmanWaveHand* wave = inside->FindAbility<StickmanWaveHand>()) {
            wave->OpenedGate();
            // Remembered because another character, or none, may be in the zone when the door
            // closes.
            mWave = wave;
        }
    if (index < 0 || index >= static_cast<int>(OderPlayerType.size())) {
        Log::Warning("StickmanCageFinishLevel::GateOpen: no exit index " + std::to_string(index) + " on " +
                     gameObject()->Path());
        return;
    }
    // With OderPlayerType {1}, index 0 reports order 1, while index 1 is out of range and ends in
    // the warning above.
    if (StickmanManager* manager = StickmanManager::Instance()) manager->OpenedGate(OderPlayerType[static_cast<size_t>(index)]);
}

void StickmanCageFinishLevel::GateClose(int index) {
    StickmanFinishLevel::MoveLeaf(tweener, imgGate.Get(), kClosedY, kCloseSeconds, Ease::OutBounce);
    doorOpen = false;
    if (StickmanWaveHand* wave = mWave.Get()) wave->ClosedGate();
    // Cleared so that the next call of the same closing, for another index, does not stop the wave
    // twice.
    mWave.Reset();
    if (index < 0 || index >= static_cast<int>(OderPlayerType.size())) {
        Log::Warning("StickmanCageFinishLevel::GateClose: no exit index " + std::to_string(index) + " on " +
                     gameObject()->Path());
        return;
    }
    if (StickmanManager* manager = StickmanManager::Instance()) manager->ClosedGate(OderPlayerType[static_cast<size_t>(index)]);
}

// The two methods are bound by name because the zone's events reach them from level data.
STICKDUO_COMPONENT(StickmanCageFinishLevel, "ActivationZone") {
    type.Field(FIELD(skin))
        .Field(FIELD(openSound))
        .Field(FIELD(skinAnimWinNames))
        .Field(FIELD(skinDatasText))
        .Field(FIELD(OderPlayerType))
        .Field(FIELD(keySprite))
        .Field(FIELD(imgGate))
        .Method("GateOpen", &StickmanCageFinishLevel::GateOpen)
        .Method("GateClose", &StickmanCageFinishLevel::GateClose);
}
