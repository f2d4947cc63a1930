/*
 * Moves one alpha value from its current level to a target over unscaled time and shows it through
 * a UIImage. Cover, Reveal and the channel calls all end in FadeTo, which records the fade; Update
 * then advances it frame by frame and runs the callback at the end. Apply is where mAlpha reaches
 * the image, so code that changes mAlpha has to call it afterwards.
 */
#include "platform/ui/ScreenFader.h"

#include <algorithm>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace Engine {

ScreenFader* ScreenFader::Create(World& world, int channel, int sortingOrder) {
    GameObject* root = world.CreateGameObject("ScreenFader " + std::to_string(channel));
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->rectTransform();
    GameObject* go = world.CreateGameObject("Fade", &root->transform());
    go->AddComponent<RectTransform>()->Stretch();
    auto* fader = go->AddComponent<ScreenFader>();
    fader->channel = channel;
    fader->Apply();
    return fader;
}

UIImage* ScreenFader::Image() {
    if (auto* img = GetComponent<UIImage>()) return img;
    return gameObject()->AddComponent<UIImage>();
}

void ScreenFader::Awake() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    rt->Stretch();
    // A fade requested before Awake keeps its own alpha instead of jumping to covered.
    if (startCovered && !mRunning) mAlpha = 1.0f;
    Apply();
}

void ScreenFader::Apply() {
    UIImage* img = Image();
    img->color = {color.r, color.g, color.b, mAlpha};
    img->raycastTarget = mAlpha > 0.0f;  // a visible fade swallows pointers
}

void ScreenFader::Update() {
    if (!mRunning) return;
    mElapsed += Time::unscaledDeltaTime();
    // A hair of slack so that n frames of d / n seconds end the fade on the n-th.
    float t = mDuration > 0.0f && mElapsed < mDuration - 1e-5f ? mElapsed / mDuration : 1.0f;
    mAlpha = mFrom + (mTo - mFrom) * Easing::Evaluate(mEase, t);
    if (t >= 1.0f) {
        // Lands exactly on the target, whatever rounding the curve leaves.
        mAlpha = mTo;
        mRunning = false;
    }
    Apply();
    if (!mRunning && mDone) {
        // The callback is moved out and cleared before it runs, because it may start another fade
        // on this fader. Clearing mDone afterwards would wipe that new fade's callback.
        auto done = std::move(mDone);
        mDone = {};
        done();
    }
}

void ScreenFader::FadeTo(float alpha, float seconds, Ease curve, std::function<void()> done) {
    mFrom = mAlpha;
    mTo = std::clamp(alpha, 0.0f, 1.0f);
    mElapsed = 0.0f;
    mDuration = std::max(0.0f, seconds);
    mEase = curve;
    mDone = std::move(done);
    mRunning = true;
    // Update finishes the fade within this call, so `done` runs before FadeTo returns.
    if (mDuration <= 0.0f) Update();  // nothing to wait for
}

void ScreenFader::Cover(float seconds, Ease curve, std::function<void()> done) { FadeTo(1.0f, seconds, curve, std::move(done)); }

void ScreenFader::Reveal(float seconds, Ease curve, std::function<void()> done) { FadeTo(0.0f, seconds, curve, std::move(done)); }

void ScreenFader::SetAlpha(float alpha) {
    mRunning = false;
    mDone = {};
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
    Apply();
}

// When this returns false, `done` has not been taken by a fader and will not run, so the caller
// must carry on by itself. With several faders, replacing the fade on the first one drops the
// callback even though the others finish.
bool ScreenFader::FadeChannel(int channel, float alpha, float seconds, Ease curve, std::function<void()> done) {
    World* world = World::Current();
    if (!world) return false;
    bool any = false;
    for (ScreenFader* f : world->FindObjectsOfType<ScreenFader>()) {
        if (f->channel != channel) continue;
        // The caller hears once, from the first fader.
        f->FadeTo(alpha, seconds, curve, any ? std::function<void()>{} : std::move(done));
        any = true;
    }
    return any;
}

bool ScreenFader::CoverChannel(int channel, float seconds, Ease curve, std::function<void()> done) {
    return FadeChannel(channel, 1.0f, seconds, curve, std::move(done));
}

bool ScreenFader::RevealChannel(int channel, float seconds, Ease curve, std::function<void()> done) {
    return FadeChannel(channel, 0.0f, seconds, curve, std::move(done));
}

STICKDUO_COMPONENT(ScreenFader) {
    type.Field(FIELD(channel))
        .Field(FIELD(color))
        .Field(FIELD(duration))
        .Field(FIELD(ease))
        .Field(FIELD(startCovered));
}

}  // namespace Engine
