/*
 * Shows a hand on the swap button while exactly one of two progress flags is set and swap has not
 * been pressed. Start counts the gates, which selects where Flags reads from; Update decides into
 * mWanted, and LateUpdate applies it and places the hand. Nothing here clears isPressed, so after
 * the first press the hint does not return.
 */
#include "tutorial/TutSwapNotiLevel2.h"

#include "level/StickmanCageFinishLevel.h"
#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/gui/TouchButton.h"
#include "tutorial/TutLevelBase.h"

using namespace Engine;

void TutSwapNotiLevel2::Start() {
    const StickmanManager* manager = StickmanManager::Instance();
    mGateCount = manager ? static_cast<int>(manager->gates.size()) : 0;
}

bool TutSwapNotiLevel2::Flags(bool& first, bool& second) const {
    const StickmanManager* manager = StickmanManager::Instance();
    if (!manager) return false;
    // With no gates the flags come from the cage's keyIndex, with two from openedGates; any other
    // count returns false, which keeps the hand hidden.
    if (mGateCount == 0) {
        GameObject* cageObject = manager->cage.Get();
        const auto* cage = cageObject ? cageObject->GetComponent<StickmanCageFinishLevel>() : nullptr;
        if (!cage) return false;
        first = cage->keyIndex[0];
        second = cage->keyIndex[1];
        return true;
    }
    if (mGateCount == 2) {
        const auto& opened = manager->openedGates;
        // A list shorter than two entries reads as not opened for the missing ones.
        first = !opened.empty() && opened[0];
        second = opened.size() > 1 && opened[1];
        return true;
    }
    return false;
}

void TutSwapNotiLevel2::Update() {
    if (!isPressed)
        if (const TouchButton* button = btnSwap.Get())
            isPressed = button->pressedOnce() || TutLevelBase::PressedNow(*button);
    bool first = false, second = false;
    // True and false want the hand; two equal flags do not.
    mWanted = !isPressed && Flags(first, second) && first != second;
}

void TutSwapNotiLevel2::LateUpdate() {
    // After every Update: the controls' manager may have hidden the button this frame.
    const TouchButton* button = btnSwap.Get();
    // Without a button the hand may still show, but it is not moved.
    const bool onScreen = !button || button->gameObject()->activeInHierarchy();
    ShowHand(mWanted && onScreen);
    GameObject* hand = imgTutHand.Get();
    if (hand && button && hand->activeSelf()) hand->transform().position(TutLevelBase::PointOf(*button));
}

void TutSwapNotiLevel2::ShowHand(bool shown) {
    GameObject* hand = imgTutHand.Get();
    if (hand && hand->activeSelf() != shown) hand->SetActive(shown);
}

STICKDUO_COMPONENT(TutSwapNotiLevel2) { type.Field(FIELD(imgTutHand)) .Field(FIELD(btnSwap)); }
