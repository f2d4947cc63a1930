/*
 * Runs the rate prompt from opening to payout. ShowPopup starts ShowPopupCo, which wires the
 * buttons and lights the stars through SelectStars; RateNow starts ReviewCo, which waits frame by
 * frame for two service callbacks and ends in Later. Config::Rated links the steps: RateNow sets
 * it, ShowPopup refuses to open once it is set, and Later pays only when it is. mReviewing keeps a
 * second press from starting another flow while one is pending.
 */
#include "retention/RatePanel.h"

#include <memory>
#include <optional>

#include "core/Config.h"
#include "home/MainPanel.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/services/ReviewService.h"
#include "platform/services/Services.h"
#include "platform/services/ServiceTask.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "services/FirebaseManager.h"
#include "ui/SimpleTMPButton.h"

namespace {

// An empty reference is ignored, and SetActive is skipped when the object's own flag already
// matches, so callers need not check either first.
void RateShow(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// What one step of the review flow came back with, kept apart from the panel: the
// service may answer after the panel (or the whole scene) is gone.
struct ReviewStep {
    bool done = false;
    bool ok = false;
    std::string error;
    std::optional<Engine::ReviewInfo> info;
};

// Cancellation is tested first, so a cancelled task reads "cancelled" whatever errors it carries.
// Otherwise the texts are joined: "A" and "B" give "A; B". With no text at all, as when a request
// completes without info or errors, the result is "failed".
std::string ReviewErrorText(const Engine::ServiceTask& task) {
    if (task.IsCanceled()) return "cancelled";
    std::string text;
    for (const Engine::ServiceError& e : task.FlattenedErrors()) text += (text.empty() ? "" : "; ") + e.FullText();
    return text.empty() ? "failed" : text;
}

}  // namespace

// If the unit were 5, next = 5, 15 and 25 would give d = 0, 10 and 20 and be due, while 12 gives 7
// and is not. The test d >= 0 is needed because -10 % 10 is also 0 in C++.
bool RatePanel::PromptDue(int next, bool passedLevel) {
    const int d = next - Config::SHOW_RATE_LEVEL_UNIT;
    return passedLevel && !Config::Rated() && d >= 0 && d % 10 == 0;
}

// ---- Showing and hiding ----------------------------------------------------------------

void RatePanel::OnEnable() {
    // Done on the first enabling only. Hiding the badge is what lets SelectStars reveal it, and
    // 0.1 is the scale from which its grow tween to 1.0 sets out.
    if (!mSetUp) {
        // Before the first prompt's routine, so that it reveals the badge with its amount.
        mSetUp = true;
        rate = 0;
        if (Engine::GameObject* badge = coin.Get()) {
            badge->transform().localScale({0.1f, 0.1f, 0.1f});
            badge->SetActive(false);
        }
    }
    ShowModels(true);
    if (MainPanel* home = MainPanel::Instance()) home->FadeOut();
}

void RatePanel::OnDisable() {
    mReviewing = false;  // the flow's routine ends with the panel
    // When the object is being destroyed, the models and the home screen may be going too, so
    // neither is touched.
    if (gameObject()->IsDestroying()) return;
    ShowModels(false);
    if (MainPanel* home = MainPanel::Instance()) home->FadeIn();
}

void RatePanel::OnDestroy() {
    if (Button* submit = btnSubmit.Get()) submit->onClick.clear();
}

void RatePanel::ShowModels(bool shown) {
    const std::string skin = std::to_string(Config::currentSkin());
    int variant = 1;
    for (Engine::SkeletonView* model : {modelCharacter1.Get(), modelCharacter2.Get()}) {
        // Counted before the null check, so the second model keeps its suffix even if the first is
        // missing: skin 3 gives "3_1" and "3_2".
        const int order = variant++;
        if (!model) continue;
        model->gameObject()->SetActive(shown);
        if (!shown) {
            model->Clear();
            continue;
        }
        // The player's own pair of stickmen asks for the stars.
        model->SetSkin(skin + "_" + std::to_string(order));
        model->SetToSetupPose();
        if (!characterAnimNames.empty()) model->SetAnimation(characterAnimNames, true);
    }
}

void RatePanel::ShowPopup() {
    if (Config::Rated()) return;
    gameObject()->SetActive(true);
    // Ends an earlier ShowPopupCo, whose pending delay would otherwise show btnLater too early:
    // reopened 1.5 s in, it would appear after 0.5 s. A running review flow is not cut off here,
    // since RateNow has set Rated and the check above returns.
    StopAllCoroutines();
    StartCoroutine(ShowPopupCo());
}

Engine::Routine RatePanel::ShowPopupCo() {
    if (Engine::GameObject* stars = starsGroup.Get())
        for (Engine::Transform* star : stars->transform().children())
            if (Engine::UIImage* image = star->gameObject()->GetComponent<Engine::UIImage>(); image && !starStatus.empty())
                image->spriteName = starStatus[0];
    if (Button* later = btnLater.Get()) later->gameObject()->SetActive(false);
    RateShow(lockGroup, true);
    if (Button* submit = btnSubmit.Get()) {
        submit->SetEnable(false);
        // The listeners are added again at every showing; without the clear, a second showing
        // would leave two, and one press would call RateNow twice.
        submit->onClick.clear();
        // The buttons are part of the panel: they never outlive `this`.
        submit->AddListener([this] { RateNow(); });
    }
    if (Button* later = btnLater.Get()) {
        later->onClick.clear();
        later->AddListener([this] { Later(); });
    }
    // Lights the stars without waiting for a tap, and enables the submit button that was disabled
    // above.
    SelectStars(kStars);
    co_await Engine::WaitForSeconds(kLaterDelay);
    if (Button* later = btnLater.Get()) later->gameObject()->SetActive(true);
}

void RatePanel::SelectStars(int r) {
    if (Button* submit = btnSubmit.Get()) submit->SetEnable(true);

    Engine::GameObject* badge = coin.Get();
    // The badge's own active flag survives hiding the panel, so a prompt reopened after Later
    // without rating skips this block and does not stack a second pair of endless tweens.
    if (badge && !badge->activeSelf() && Config::RATE_REWARD > 0) {
        badge->SetActive(true);
        if (Engine::Text* amount = badge->GetComponentInChildren<Engine::Text>(true))
            amount->text = "+" + std::to_string(Config::RATE_REWARD);
        Engine::Transform& t = badge->transform();
        Engine::TransformTweens::Scale(t, 1.0f, kBadgeLoop).SetLoops(-1, Engine::LoopType::Restart);
        // The drift is relative to where the badge stands: from (10, 20) it moves to (60, 70) in
        // one loop, then jumps back and starts again.
        const Engine::Vector3 from = t.localPosition();
        Engine::TransformTweens::LocalMove(t, {from.x + kBadgeDrift.x, from.y + kBadgeDrift.y, from.z}, kBadgeLoop)
            .SetLoops(-1, Engine::LoopType::Restart);
    }

    Engine::GameObject* stars = starsGroup.Get();
    if (!stars) {
        rate = r;
        return;
    }
    const auto& children = stars->transform().children();
    for (Engine::Transform* star : children)
        if (Engine::UIImage* image = star->gameObject()->GetComponent<Engine::UIImage>(); image && !starStatus.empty())
            image->spriteName = starStatus[0];
    // Bounded by the children as well as by r, so a group with three stars and r = 5 lights three.
    for (int i = 0; i < r && i < static_cast<int>(children.size()); ++i) {
        Engine::Transform* star = children[static_cast<size_t>(i)];
        if (Engine::UIImage* image = star->gameObject()->GetComponent<Engine::UIImage>(); image && starStatus.size() > 1)
            image->spriteName = starStatus[1];
        // Finishes a tween still running on the star, so that two punches do not add up in its
        // rotation.
        Engine::Tweens::Complete(star->gameObject());
        const float punch = Config::EasyRandom(-kStarPunch, kStarPunch);
        Engine::TransformTweens::PunchRotation(*star, punch, 1.0f, 5.0f, 1.0f).OnComplete([star] { star->rotation(0.0f); });
    }
    rate = r;
}

// ---- Rating ----------------------------------------------------------------------------

void RatePanel::RateNow() {
    if (mReviewing) return;  // one flow at a time: a second one would pay twice
    Config::Rated(true);
    // The literal 5 agrees with `rate` because SelectStars is only ever called with kStars.
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogRateStar(5);
    StartCoroutine(ReviewCo());
}

Engine::Routine RatePanel::ReviewCo() {
    Engine::ReviewService* review = Engine::Services::Review();
    // mReviewing is not set yet at this point, so a later press can try again.
    if (!review) {
        Engine::Log::Warning("RatePanel: no review service; the prompt stays open");
        co_return;
    }
    mReviewing = true;
    auto request = std::make_shared<ReviewStep>();
    review->RequestReviewFlow([request](const Engine::ServiceTask& task, std::optional<Engine::ReviewInfo> info) {
        request->done = true;
        // A completed task without info counts as failed, because the launch below dereferences
        // the info.
        request->ok = task.IsCompleted() && info.has_value();
        if (request->ok) {
            request->info = info;
        } else {
            request->error = ReviewErrorText(task);
        }
    });
    // A frame loop, not WaitUntil with a capturing predicate: g++ 12 destroys the captures
    // of a lambda temporary in a co_await expression twice.
    while (!request->done) co_await Engine::NextFrame();
    if (!request->ok) {
        mReviewing = false;
        Engine::Log::Warning("RatePanel: the review flow could not be requested (" + request->error + ")");
        co_return;
    }

    // A fresh step is needed: the request's `done` is already true and would end the second wait
    // at once.
    auto launch = std::make_shared<ReviewStep>();
    review->LaunchReviewFlow(*request->info, [launch](const Engine::ServiceTask& task) {
        launch->done = true;
        launch->ok = task.IsCompleted();
        if (!launch->ok) launch->error = ReviewErrorText(task);
    });
    request->info.reset();
    while (!launch->done) co_await Engine::NextFrame();
    mReviewing = false;
    if (!launch->ok) {
        Engine::Log::Warning("RatePanel: the review flow ended with an error (" + launch->error + ")");
        co_return;
    }
    Engine::Log::Debug("RatePanel: the review flow closed");
    Later();
}

void RatePanel::Later() {
    if (!Config::Rated()) {
        RateShow(lockGroup, true);
        gameObject()->SetActive(false);
        return;
    }
    MainPanel* home = MainPanel::Instance();
    if (Config::RATE_REWARD > 0) {
        // The burst position is read while the badge is still shown; it is hidden a few lines
        // below.
        if (home) home->PlayCoinFX(BadgePosition());
        Config::AddCoins(Config::RATE_REWARD);
        Config::SaveGame();
        Engine::Log::Debug("RatePanel: paid " + std::to_string(Config::RATE_REWARD) + " coins for rating");
        RateShow(coin, false);
        if (!soundReward.empty())
            if (Engine::SoundManager* sound = Engine::SoundManager::Instance())
                sound->PlaySound(soundReward, transform().position());
    }
    RateShow(lockGroup, true);
    // Hiding leads to OnDisable, which fades the home screen in, before ShowInfo is called on it.
    gameObject()->SetActive(false);
    if (home) home->ShowInfo();
}

// World centres are subtracted: a badge at (7, 3) on a canvas centred at (5, 4) gives (2, -1).
// Without rectUI the panel's own rect serves as the canvas; if either rect is missing,
// MainPanel::kFxPosition is used.
Engine::Vector2 RatePanel::BadgePosition() const {
    Engine::GameObject* badge = coin.Get();
    auto* rect = badge ? badge->GetComponent<Engine::RectTransform>() : nullptr;
    auto* canvas = rectUI ? rectUI.Get() : GetComponent<Engine::RectTransform>();
    if (!rect || !canvas) return MainPanel::kFxPosition;
    const Engine::Vector3 c = rect->WorldCenter();
    const Engine::Vector3 o = canvas->WorldCenter();
    return {c.x - o.x, c.y - o.y};
}

STICKDUO_COMPONENT(RatePanel) {
    type.Field(FIELD(btnSubmit))
        .Field(FIELD(btnLater))
        .Field(FIELD(starsGroup))
        .Field(FIELD(starStatus))
        .Field(FIELD(lockGroup))
        .Field(FIELD(coin))
        .Field(FIELD(rectUI))
        .Field(FIELD(modelCharacter1))
        .Field(FIELD(modelCharacter2))
        .Field(FIELD(characterAnimNames))
        .Field(FIELD(soundReward));
}
