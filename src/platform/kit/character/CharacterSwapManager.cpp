/*
 * Keeps a sorted list of one player's swappable characters and passes control along it in a ring.
 * Update rebuilds the list when an entry has died, then turns the button press into SwapCharacter,
 * which resets all the characters before giving control to one. The lock lives in the world's
 * states rather than in the manager, so every manager in that world shares it.
 */
#include "platform/kit/character/CharacterSwapManager.h"

#include <algorithm>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/managers/LevelManager.h"

namespace Engine {

namespace {
struct SwapLock {
    bool disabled = false;
};
}  // namespace

void CharacterSwapManager::DisableSwap() {
    if (WorldStates* states = CurrentWorldStates()) states->Get<SwapLock>().disabled = true;
}

void CharacterSwapManager::EnableSwap() {
    if (WorldStates* states = CurrentWorldStates()) states->Get<SwapLock>().disabled = false;
}

bool CharacterSwapManager::SwapDisabled() {
    WorldStates* states = CurrentWorldStates();
    // Find may return null when nobody has set the lock yet; that reads as swapping allowed.
    const SwapLock* lock = states ? states->Find<SwapLock>() : nullptr;
    return lock && lock->disabled;
}

void CharacterSwapManager::Start() { UpdateList(); }

// Compares only the two lists and does not search the world, so a CharacterSwap created later
// joins at the next UpdateList.
bool CharacterSwapManager::ListStale() const {
    if (mRefs.size() != characterSwaps.size()) return true;
    for (const auto& r : mRefs)
        if (!r) return true;
    return false;
}

void CharacterSwapManager::UpdateList() {
    characterSwaps.clear();
    mRefs.clear();
    if (World* w = gameObject()->world())
        for (CharacterSwap* s : w->FindObjectsOfType<CharacterSwap>(true))
            if (s->PlayerID == PlayerID) characterSwaps.push_back(s);
    std::stable_sort(characterSwaps.begin(), characterSwaps.end(),
                     [](const CharacterSwap* a, const CharacterSwap* b) { return a->Order < b->Order; });
    // These refs mirror characterSwaps entry by entry; the raw pointers alone could not show that
    // a character was destroyed.
    for (CharacterSwap* s : characterSwaps) mRefs.emplace_back(s);
    currentIndex = -1;
    for (size_t i = 0; i < characterSwaps.size(); ++i)
        if (characterSwaps[i]->Current()) {
            currentIndex = static_cast<int>(i);
            break;
        }
}

void CharacterSwapManager::Update() {
    if (ListStale()) UpdateList();
    InputManager* input = InputManager::ForPlayer(PlayerID);
    if (input && input->Button(SwapInputName).down && !SwapDisabled()) SwapCharacter();
}

void CharacterSwapManager::SwapCharacter() {
    // An empty list does not count as stale, so it is tested separately to pick up characters that
    // have appeared since.
    if (ListStale() || characterSwaps.empty()) UpdateList();
    // Found before the resets, because they turn every character into AI and Current would then be
    // false for all. The types are asked again instead of trusting currentIndex, which may be out
    // of date.
    int inControl = -1;
    for (size_t i = 0; i < characterSwaps.size(); ++i)
        if (characterSwaps[i]->Current()) {
            inControl = static_cast<int>(i);
            break;
        }
    for (CharacterSwap* s : characterSwaps) s->ResetCharacterSwap();
    if (inControl < 0) {
        currentIndex = -1;
        return;
    }
    Character* leaving = characterSwaps[static_cast<size_t>(inControl)]->character();
    // Wraps around: with three characters, index 2 gives (2 + 1) % 3 = 0. A lone character gets
    // control back itself.
    currentIndex = (inControl + 1) % static_cast<int>(characterSwaps.size());
    CharacterSwap* next = characterSwaps[static_cast<size_t>(currentIndex)];
    next->SwapToThisCharacter();
    Character* character = next->character();
    if (LevelManager* level = LevelManager::Instance(); level && character) {
        // The one taking control stands in for the one handing it over: Players keeps
        // the characters under player control, first the one the camera follows.
        auto& players = level->Players;
        // Erased first so that it cannot appear twice. If Players is [A, C] and A hands over to B,
        // the result is [B, C].
        std::erase(players, character);
        if (leaving != character) std::erase(players, leaving);
        players.insert(players.begin(), character);
    }
    EngineEvent::Trigger(EngineEventType::CharacterSwap, character ? character->gameObject() : nullptr);
}

STICKDUO_COMPONENT(CharacterSwapManager) { BindSwapManagerFields(type); }

}  // namespace Engine
