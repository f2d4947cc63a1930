#include "platform/kit/gui/TouchAxisPad.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/InputManager.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiBindings.h"

namespace Engine {
namespace {

// Pads held now, every player's, in the order they were pressed.
std::vector<Ref<TouchAxisPad>>& HeldPads() {
    static std::vector<Ref<TouchAxisPad>> pads;
    return pads;
}

uint64_t gPressCounter = 0;

// What each held pointer is over this frame, found once for every pad. The pointers
// are only compared, never followed: the list is rebuilt every frame.
struct PointerHits {
    uint64_t frame = UINT64_MAX;
    const UISystem* ui = nullptr;
    std::vector<const Selectable*> over;
};

const std::vector<const Selectable*>& HitsThisFrame(UISystem& ui, const InputSystem& input) {
    static PointerHits hits;
    if (hits.frame == Time::frameCount() && hits.ui == &ui) return hits.over;
    hits.frame = Time::frameCount();
    hits.ui = &ui;
    hits.over.clear();
    const float height = ui.screenSize().y;
    for (const PointerState& p : input.pointers())
        // Pointers come from the top-left; the UI's screen points have y up.
        if (p.held) hits.over.push_back(ui.SelectableAt({p.position.x, height - p.position.y}));
    return hits.over;
}

}  // namespace

bool TouchAxisPad::PointerOver() const {
    InputSystem* input = InputSystem::Current();
    UISystem* ui = UISystem::Current();
    if (!input || !ui || !IsInteractable()) return false;
    const auto& over = HitsThisFrame(*ui, *input);
    return std::find(over.begin(), over.end(), this) != over.end();
}

void TouchAxisPad::Update() {
    const bool over = PointerOver();
    if (over != mHeld) SetHeld(over);
}

void TouchAxisPad::OnDisable() {
    Selectable::OnDisable();
    if (mHeld) SetHeld(false);
}

void TouchAxisPad::SetHeld(bool held) {
    mHeld = held;
    auto& pads = HeldPads();
    std::erase_if(pads, [this](const Ref<TouchAxisPad>& r) { return !r || r.Get() == this; });
    if (held) {
        mHeldSince = ++gPressCounter;
        pads.emplace_back(this);
    }
    Publish(playerID);
}

void TouchAxisPad::Publish(const std::string& playerID) {
    InputManager* input = InputManager::ForPlayer(playerID);
    if (!input) return;
    float value = 0.0f;
    for (const Ref<TouchAxisPad>& r : HeldPads())  // the last pressed wins
        if (TouchAxisPad* pad = r.Get(); pad && pad->playerID == playerID && pad->mHeld) value = pad->value;
    input->SetHorizontalMovement(std::clamp(value, -1.0f, 1.0f));
}

STICKDUO_COMPONENT(TouchAxisPad) { BindSelectableFields(type).Field(FIELD(value)).Field(FIELD(playerID)); }

}  // namespace Engine
