/*
 * Keeps the HUD and the camera in line with who is in control of the stickmen. Start chooses
 * between two modes that Update then follows: with one player it waits for the swap input and
 * refreshes the icon and button colours after the kit's swap, and with two it binds each stickman
 * to its own input and keeps both in the camera's frame. The kit's sorted list of stickmen has to
 * exist before either mode is set up, and its indices also select the icons and colours.
 */
#include "level/StickmanSwapManager.h"

#include <algorithm>
#include <memory>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterSwap.h"
#include "platform/kit/character/InputManager.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/kit/managers/KitCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"

void StickmanSwapManager::Start() {
    Engine::CharacterSwapManager::Start();  // the list, sorted by Order
    mStartIndex = StartIndexFromFlags();
    // The start look is applied in both modes, and without a fade.
    ShowIcon(mStartIndex);
    TintButtons(mStartIndex, false);
    mTwoPlayers = Config::twoPlayers();
    if (Engine::InputSystem* input = Engine::InputSystem::Current()) {
        if (!input->SetLayout(mTwoPlayers ? kTwoPlayersLayout : "")) {
            Engine::Log::Warning("StickmanSwapManager: the input bindings have no \"TwoPlayers\" layout; "
                                 "both players share the one-player keys");
        }
    }
    if (mTwoPlayers) StartTwoPlayers();
}

void StickmanSwapManager::StartTwoPlayers() {
    for (Engine::CharacterSwap* swap : characterSwaps) {
        Engine::Character* ch = swap->character();
        if (!ch) continue;
        // This has to precede SetPlayerID below, which would overwrite the id that is to be saved.
        if (!swap->abilityInitialized()) swap->Initialization();  // takes the stickman's own player id
        // The saved id wins because the character's current one may already have been changed by a
        // swap. An empty saved id falls back to the current one.
        const std::string id = swap->savedPlayerID().empty() ? ch->playerID : swap->savedPlayerID();
        Engine::InputManager* input = Engine::InputManager::ForPlayer(id);
        if (!input) {
            input = gameObject()->AddComponent<Engine::InputManager>();
            input->playerID = id;
        }
        ch->characterType = Engine::CharacterType::Player;
        ch->SetPlayerID(id);
        ch->SetInputManager(input);
        if (Engine::AIBrain* brain = ch->brain()) brain->brainActive = false;
    }
    // No swap: its touch button goes (the kit shows and hides the group, not the button).
    for (Engine::TouchButton* b : gameObject()->world()->FindObjectsOfType<Engine::TouchButton>(true))
        if (b->actionName == SwapInputName) b->gameObject()->SetActive(false);
    FramePair();
}

// Takes the first listed stickman that the camera is not following: with A and B listed and B
// followed, the partner is A. If there is no other, the partner is cleared.
void StickmanSwapManager::FramePair() {
    Engine::KitCamera* cam = gameObject()->world()->FindObjectOfType<Engine::KitCamera>();
    if (!cam) return;
    Engine::GameObject* followed = cam->target();
    Engine::GameObject* other = nullptr;
    for (Engine::CharacterSwap* swap : characterSwaps)
        if (swap->gameObject() != followed) {
            other = swap->gameObject();
            break;
        }
    // This is called every frame, so the camera is told only when the partner differs.
    if (cam->partner() != other) cam->SetPartner(other);
}

int StickmanSwapManager::StartIndexFromFlags() const {
    // Stickmen without an icon of their own are not considered: with three stickmen and two icons,
    // only indices 0 and 1 are tested.
    size_t candidates = std::min(characterSwaps.size(), imgSwaps.size());
    for (size_t i = 0; i < candidates; ++i) {
        Engine::GameObject* flag = characterSwaps[i]->playerFlag.Get();
        if (flag && flag->activeInHierarchy()) return static_cast<int>(i);
    }
    // Also the result for empty lists, so the index need not be valid. ShowIcon and TintButtons
    // check the range themselves.
    return 0;
}

void StickmanSwapManager::Update() {
    if (mTwoPlayers) {
        // The camera's target changes with respawns and focus flights: keep the pair.
        if (ListStale()) UpdateList();
        // The list is brought up to date first, so the pair is not chosen from stale entries.
        FramePair();
        return;
    }
    // The kit's own flag is honoured too, for code that holds swapping through the kit.
    if (SwapDisabled()) return;
    Engine::InputManager* input = Engine::InputManager::ForPlayer(PlayerID);
    if (input && input->Button(SwapInputName).down) SwapCharacter();
}

void StickmanSwapManager::SwapCharacter() {
    // Guarded here as well as in Update, because other code can call this method directly.
    if (mTwoPlayers) return;  // each player has their own stickman
    Engine::CharacterSwapManager::SwapCharacter();
    // The index is read after the kit's swap, so it names the stickman who has just taken control.
    if (currentIndex < 0) return;  // nobody was in control
    ShowIcon(currentIndex);
    TurnIcon();
    TintButtons(currentIndex, true);
}

// An index without a picture keeps the one already shown.
void StickmanSwapManager::ShowIcon(int index) {
    Engine::UIImage* icon = imgSwap.Get();
    if (!icon || index < 0 || static_cast<size_t>(index) >= imgSwaps.size()) return;
    icon->spriteName = imgSwaps[static_cast<size_t>(index)];
}

void StickmanSwapManager::TurnIcon() {
    Engine::UIImage* icon = imgSwap.Get();
    if (!icon) return;
    // The tween plays a turn of its own from 0 and adds each step's change to the
    // rotation, so a turn started while another runs adds to it instead of fighting it.
    Engine::Transform* t = &icon->transform();
    // Getter and setter share this counter, which lives as long as the tween holds them. Each step
    // adds only its difference: going from -90 to -100 turns the icon by -10. Two overlapping
    // turns thus add up to -360, whatever their timing.
    auto turned = std::make_shared<float>(0.0f);
    Engine::Tweens::To<float>(
        icon->gameObject(), [turned] { return *turned; },
        [t, turned](float degrees) {
            t->localRotation(t->localRotation() + (degrees - *turned));
            *turned = degrees;
        },
        kTurnDegrees, kTurnSeconds);
}

void StickmanSwapManager::TintButtons(int index, bool fade) {
    if (index < 0 || static_cast<size_t>(index) >= colorBtns.size()) return;
    Engine::Color target = colorBtns[static_cast<size_t>(index)];
    // Slot i belongs to image i, so the sizes must match before the loop. An index without a
    // colour returns above this, leaving running fades alone.
    mFades.resize(imgBtns.size());
    for (size_t i = 0; i < imgBtns.size(); ++i) {
        Engine::UIImage* img = imgBtns[i].Get();
        if (!img) continue;
        // An old fade would go on writing the alpha, against the new fade or over a colour set at
        // once, so it ends in both cases.
        mFades[i].Kill();
        if (!fade) {
            img->color = target;
            continue;
        }
        // Red, green and blue change at once and only the alpha is animated. It is set before the
        // tween starts, so a target alpha of 1 is reached from 0.25, not from the old value.
        img->color = {target.r, target.g, target.b, kFadeFromAlpha};
        mFades[i] = Engine::Tweens::To<float>(
            img, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, target.a, kFadeSeconds);
    }
}

STICKDUO_COMPONENT(StickmanSwapManager, "CharacterSwapManager") {
    type.Field(FIELD(imgSwap))
        .Field(FIELD(imgSwaps))
        .Field(FIELD(imgBtns))
        .Field(FIELD(colorBtns));
}
