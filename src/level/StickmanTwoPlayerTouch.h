#pragma once
// The split touch controls of two players on one device (prefab "TwoPlayerTouch", in
// LevelSystems): blue's move pads and jump on the left half of the screen (Player1), red's
// on the right half (Player2), each half tinted like its stickman.
//
// `halves` shows while the level plays two players (StickmanSwapManager::twoPlayers), the
// screen is wide enough for four thumbs (WideScreen: a landscape window or phone, or a
// tablet held either way) and the kit's touch controls would show (GUIManager::
// controlsShown: not while a keyboard or pad played last). Meanwhile the kit's one-player
// groups (arrows, joystick, buttons) are hidden; when the halves go, the groups hidden
// here come back if the kit still wants its controls (else the kit shows them itself on
// the next touch), so its own choice of what shows is left as it was.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

class StickmanSwapManager;

class StickmanTwoPlayerTouch : public Engine::Component {
public:
    // Data.
    Engine::Ref<Engine::GameObject> halves;

    // A tablet: the short side is at least this share of the long one (4:3 is 0.75;
    // phones are near 0.56 or narrower).
    static constexpr float kTabletShare = 0.7f;
    // Landscape (wider than tall), or a tablet's shape in either orientation.
    static bool WideScreen(Engine::Vector2 screenPixels);

    void LateUpdate() override;
    void OnDisable() override;
    bool shown() const { return mShown; }

private:
    void Show(bool show);

    bool mShown = false;
    Engine::Ref<StickmanSwapManager> mSwaps;
    std::vector<Engine::Ref<Engine::GameObject>> mHidden;  // the kit's groups hidden here
};
