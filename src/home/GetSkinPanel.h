#pragma once
// The offer of one skin for a rewarded video (prefab "GetSkinPanel"), shown by the home
// screen on arrival right after the level a rescue skin belongs to, and only while a
// video is ready. MainPanel shows it and calls Init(skinId).
//
// Shown: both models appear looping a celebration pair drawn from the two index-paired
// lists, and the home screen fades out. The first time in the scene the buttons are
// connected and btnLater is hidden; it appears after 4 s of scaled time (btnBack closes
// at once). btnWatchAds asks for a video with Close() as its closed callback, so the
// panel goes away when the video is dismissed or cannot be shown; a watched one also
// unlocks the skin, makes it the worn one and shows it in the carousel. Hidden: the
// models are cleared and hidden, and the home screen fades back in.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {
class SkeletonView;
}
namespace Utilities::Components {
class SimpleTMPButton;
}

class GetSkinPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // Level data.
    Engine::Ref<Button> btnBack, btnLater, btnWatchAds;
    Engine::Ref<Engine::SkeletonView> modelCharacter1, modelCharacter2;
    std::vector<std::string> character1AnimWinNames, character2AnimWinNames;  // index-paired

    // Seconds (scaled) before btnLater shows on the first showing.
    static constexpr float kLaterDelay = 4.0f;

    // The skin offered.
    int skinId = 0;

    // Dresses both models in skin `id` ("<id>_1", "<id>_2") in the setup pose.
    void Init(int id);
    // Hides the panel (nothing when it is hidden already).
    void Close();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Wire();
    void OnWatchAds();
    Engine::Routine ShowLaterAfter(float seconds);

    bool mWired = false;
};
