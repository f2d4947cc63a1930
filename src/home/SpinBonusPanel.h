#pragma once
// The reward of a spin milestone (prefab "SpinBonusPanel"), opened by the wheel
// (SpinPanel::ShowSpinCount through MainPanel::ShowSpinBonusPanel) when the spin count
// has just reached a milestone. Init marks the bonus claimed at once
// (Config::claimedSpinBonus), so reopening the wheel before the next spin never offers it
// again. A skin headline unlocks a random skin not owned yet when the panel opens; the
// claim pays the coins and lives of every reward, written through Config and flushed,
// once.
#include <string>
#include <vector>

#include "home/SpinData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Engine {
class SkeletonView;
class Text;
class UIImage;
}  // namespace Engine
namespace Utilities::Components {
class SimpleTMPButton;
}

class SpinBonusPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data ----------------------------------------------------------------
    Engine::Ref<Button> btnClaim;
    std::vector<std::string> imgIcons;  // sprite names by prize type - 1
    // Each picture's parent is its holder: the skin's stickman, the headline's big
    // picture, and the two smaller rewards with their amounts (txtValue2, txtValue3).
    Engine::Ref<Engine::SkeletonView> imgIconSkin;
    Engine::Ref<Engine::UIImage> imgIcon1, imgIcon2, imgIcon3;
    Engine::Ref<Engine::Text> txtInfo, txtValue1, txtValue2, txtValue3;
    std::string soundReward = "reward";
    float holderSpread = 170.0f;  // canvas units each small reward sits from the centre when both show

    static constexpr float kFade = 0.35f;
    static inline const Engine::Vector2 kFx{0.0f, 49.0f};

    // ---- State ---------------------------------------------------------------------
    SpinMileStone spinMileStone;

    void Init(int spinCount, int max, const SpinMileStone& milestone);
    void Claim();
    int unlockedSkin() const { return mSkin; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool mWired = false;
    bool mPaid = false;
    bool mClosing = false;
    int mSkin = -1;
    Engine::Tween mFade;
};
