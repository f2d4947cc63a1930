#pragma once
// The rate prompt (prefab "RatePanel"): five lit stars, the reward for rating, the
// rate-now button and, 2 s after the prompt shows, the later button. The home screen
// opens it on arrival after a passed level whose next level is SHOW_RATE_LEVEL_UNIT or
// 10, 20, ... levels past it (PromptDue), until the player has once chosen to rate.
//
// Rate now stores Config::Rated at once (the prompt never comes back), logs the five
// stars and runs the store's review flow (Engine::ReviewService): request, then launch.
// Only a launch that completes closes the prompt through Later, which pays RATE_REWARD
// coins (stored and flushed, the coin burst from the badge into the counters). A request
// or launch that fails or is cancelled leaves the prompt open and pays nothing; the later
// button then pays, since the player did choose to rate. A second press while a flow runs
// starts no second flow. Later without rating closes the prompt and pays nothing.
//
// Hiding the panel ends the flow's routine: a result that comes afterwards changes
// nothing. Shown, both models appear in the worn skin and the home screen fades out;
// hidden, the models are cleared and the home screen fades back in.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"

namespace Engine {
class RectTransform;
class SkeletonView;
}  // namespace Engine
namespace Utilities::Components {
class SimpleTMPButton;
}

class RatePanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data ----------------------------------------------------------------
    Engine::Ref<Button> btnSubmit, btnLater;     // rate now; later
    Engine::Ref<Engine::GameObject> starsGroup;  // its children are the five star images, in order
    std::vector<std::string> starStatus;         // sprite names: [0] an unlit star, [1] a lit one
    Engine::Ref<Engine::GameObject> lockGroup;   // shown with the prompt (its backdrop)
    Engine::Ref<Engine::GameObject> coin;        // the reward badge; its first Text below shows "+N"
    Engine::Ref<Engine::RectTransform> rectUI;   // the home canvas, where the coin burst is placed
    Engine::Ref<Engine::SkeletonView> modelCharacter1, modelCharacter2;
    std::string characterAnimNames = "victory";  // the models' loop while the prompt shows
    std::string soundReward = "reward";          // the reward is paid

    static constexpr int kStars = 5;
    static constexpr float kLaterDelay = 2.0f;  // seconds (scaled) before btnLater shows
    static constexpr float kStarPunch = 15.0f;  // degrees; each lit star punches by up to this
    static constexpr float kBadgeLoop = 1.0f;   // seconds of one loop of the badge's grow and drift
    static inline const Engine::Vector2 kBadgeDrift{50.0f, 50.0f};  // canvas units per loop

    // ---- State ---------------------------------------------------------------------
    int rate = 0;  // stars lit

    // Whether the home screen offers the prompt on an arrival with `next` the level to
    // play: after a passed level, not rated yet, and next - SHOW_RATE_LEVEL_UNIT a
    // multiple of 10 that is at least 0.
    static bool PromptDue(int next, bool passedLevel);

    // Shows the prompt unless the player has rated: the stars are lit, btnLater shows
    // kLaterDelay seconds later.
    void ShowPopup();
    // The later button: pays the reward when rated, then hides the prompt.
    void Later();
    // A review flow is running (rate now was pressed and has not ended).
    bool reviewing() const { return mReviewing; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine ShowPopupCo();
    Engine::Routine ReviewCo();
    void SelectStars(int r);
    void RateNow();
    void ShowModels(bool shown);
    // The badge's centre in the home canvas (origin at its centre).
    Engine::Vector2 BadgePosition() const;

    bool mSetUp = false;
    bool mReviewing = false;
};
