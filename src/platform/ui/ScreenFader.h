#pragma once
// A full-screen colour that covers the screen (its alpha going 0 -> 1) and reveals it
// again (1 -> 0) over a duration with an ease, in real time: it runs the same while
// the game is paused (time scale 0).
//
// The fader stretches its object over its canvas and draws through a UIImage on the
// same object (made when there is none; with no sprite it is a flat colour). While
// it is visible (alpha above 0) it swallows pointers, so nothing is clicked through a
// fade. Faders are addressed by `channel`: a request for a channel moves only the
// faders listening on it, so a scene transition's fader and a level's fade to black
// do not fight. A new request on a fader starts from its current alpha (no jump) and
// replaces the old one, whose completion callback is dropped.
//
//   ScreenFader::Create(world, 0)->Cover(0.35f, Ease::InOutQuad, [] { LoadNext(); });
//   ScreenFader::CoverChannel(0, 0.35f);  // every fader on channel 0
#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/tween/Easing.h"

namespace Engine {

class UIImage;
class World;

class ScreenFader : public Component {
public:
    int channel = 0;
    Color color = Color::Black();  // its alpha is ignored: the fade drives it
    float duration = 0.35f;        // seconds, for Cover() / Reveal() without one
    Ease ease = Ease::InOutQuad;
    bool startCovered = false;

    // A fader on its own overlay canvas at `sortingOrder` (above the game's UI).
    static ScreenFader* Create(World& world, int channel = 0, int sortingOrder = 1000);

    void Awake() override;
    void Update() override;

    void Cover(float seconds, Ease curve, std::function<void()> done = {});
    void Reveal(float seconds, Ease curve, std::function<void()> done = {});
    void Cover() { Cover(duration, ease); }
    void Reveal() { Reveal(duration, ease); }
    // Fades to `alpha` (0..1).
    void FadeTo(float alpha, float seconds, Ease curve, std::function<void()> done = {});
    // Jumps to `alpha` with no fade (a running one ends without its callback).
    void SetAlpha(float alpha);

    float alpha() const { return mAlpha; }
    bool isFading() const { return mRunning; }

    // Every active fader of the current world on `channel`; false when there is none.
    static bool CoverChannel(int channel, float seconds, Ease curve = Ease::InOutQuad, std::function<void()> done = {});
    static bool RevealChannel(int channel, float seconds, Ease curve = Ease::InOutQuad, std::function<void()> done = {});

private:
    static bool FadeChannel(int channel, float alpha, float seconds, Ease curve, std::function<void()> done);
    UIImage* Image();
    void Apply();

    float mAlpha = 0.0f;
    float mFrom = 0.0f;
    float mTo = 0.0f;
    float mElapsed = 0.0f;
    float mDuration = 0.0f;
    Ease mEase = Ease::Linear;
    bool mRunning = false;
    std::function<void()> mDone;
};

}  // namespace Engine
