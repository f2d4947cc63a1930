#pragma once
// The level's swap button: hands control to the next stickman (the kit's swap) and shows
// who is in control on the HUD: the swap button's icon and the colour of the on-screen
// buttons, one of each per stickman order.
//
// At start (after the kit has listed the stickmen of PlayerID by Order): the first
// stickman, among the first imgSwaps.size() of the list, whose playerFlag object is
// active in the scene gives the start index k (0 when none is); imgSwap shows
// imgSwaps[k] and every image of imgBtns takes colorBtns[k].
//
// On the swap input of PlayerID's InputManager, unless SwapDisabled: the kit's swap
// (every stickman ResetCharacterSwap, the one after the one in control takes it, it
// becomes the level's first player, a CharacterSwap event). When someone was in
// control, the icon then shows the new stickman's picture and turns by -180 degrees
// about z over 0.35 s, added to any turn still running (two quick swaps make a whole
// turn), and every image of imgBtns takes the new stickman's colour, fading up to it
// from an opacity of 0.25 over 0.35 s. When no stickman was in control nothing more
// happens. Missing entries (an icon or a colour for that order) leave that part alone.
//
// Two players (Config::twoPlayers, read at Start): the input plays its "TwoPlayers"
// layout (one-player levels play without it), every stickman is a Player bound to the
// input of its own player id (blue Player1, red Player2; a missing InputManager is added
// here), no brain runs, and there is no swap (SwapCharacter does nothing and the swap's
// touch buttons are hidden).
// The level camera frames the stickman it follows together with the other one.
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/kit/character/CharacterSwapManager.h"
#include "platform/tween/Tween.h"

namespace Engine {
class UIImage;
}

class StickmanSwapManager : public Engine::CharacterSwapManager {
public:
    // Data.
    Engine::Ref<Engine::UIImage> imgSwap;           // the swap button's icon; may be empty
    std::vector<std::string> imgSwaps;              // icon sprite per stickman order
    std::vector<Engine::Ref<Engine::UIImage>> imgBtns;  // on-screen buttons tinted like the stickman in control
    std::vector<Engine::Color> colorBtns;           // colour per stickman order; may be empty

    static constexpr float kTurnDegrees = -180.0f;
    static constexpr float kTurnSeconds = 0.35f;
    static constexpr float kFadeFromAlpha = 0.25f;
    static constexpr float kFadeSeconds = 0.35f;

    // DisableSwap/EnableSwap/SwapDisabled are the kit's (kept across levels, per world):
    // the dead stickman's wait for its respawn and the camera's focus hold swapping off.

    void Start() override;
    void Update() override;
    void SwapCharacter() override;

    bool twoPlayers() const { return mTwoPlayers; }
    static constexpr const char* kTwoPlayersLayout = "TwoPlayers";

    // The start index found at Start (see above).
    int startIndex() const { return mStartIndex; }

private:
    int StartIndexFromFlags() const;
    void StartTwoPlayers();
    void FramePair();
    void ShowIcon(int index);
    void TurnIcon();
    void TintButtons(int index, bool fade);

    int mStartIndex = 0;
    bool mTwoPlayers = false;
    std::vector<Engine::Tween> mFades;  // one per image of imgBtns
};
