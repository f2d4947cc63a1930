#pragma once
// The prize of a spin (prefab "SpinMorePanel"), opened by MainPanel::ShowSpinMorePanel
// at the end of every turn of the wheel. Coins or lives are taken once (btnNoThanks,
// shown after kNoThanksDelay) or twice for a watched video (btnWatchAds); a video that
// fails or is closed early pays nothing and leaves both choices. A skin prize unlocks a
// random skin not owned yet the moment the panel opens, wears it and shows it; its one
// button only closes. Whatever is paid is written through Config and flushed at once,
// and paid once. When the panel has faded away, the wheel's callback runs
// (SpinPanel::ShowSpinCount, which may open the spin bonus).
#include <functional>
#include <string>
#include <vector>

#include "home/SpinData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace Engine {
class SkeletonView;
class Text;
class UIImage;
}  // namespace Engine
namespace Utilities::Components {
class SimpleTMPButton;
}

class SpinMorePanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data ----------------------------------------------------------------
    Engine::Ref<Button> btnWatchAds, btnNoThanks;
    std::vector<std::string> imgIcons;  // sprite names by prize type - 1
    // The won skin on a stickman (its parent is its holder); the prize's picture three
    // times: big (its parent is its holder), on the video button, on the plain button.
    Engine::Ref<Engine::SkeletonView> imgIconSkin;
    Engine::Ref<Engine::UIImage> imgIcon1, imgIcon2, imgIcon3;
    Engine::Ref<Engine::Text> txtValue, txtMore;
    std::string soundReward = "reward";  // the prize is paid, or the skin won

    static constexpr float kFade = 0.35f;
    static constexpr float kNoThanksDelay = 2.0f;  // seconds of game time
    static inline const Engine::Vector2 kSingleFx{0.0f, 49.0f};
    static inline const Engine::Vector2 kDoubleFx{0.0f, 110.0f};

    // ---- State ---------------------------------------------------------------------
    SpinItem spinItem;
    std::function<void()> showSpinCount;  // runs once the panel has faded away

    void Init(const SpinItem& prize, std::function<void()> onClosed);
    void NoThanks();
    void WatchAds();
    // The skin the prize unlocked (-1: none).
    int unlockedSkin() const { return mSkin; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ShowNoThanksAfter(float seconds);
    void Pay(int times, Engine::Vector2 fx);
    void Close();

    bool mWired = false;
    bool mPaid = false;
    bool mClosing = false;
    bool mRequesting = false;
    int mSkin = -1;
    Engine::Tween mFade;
};
