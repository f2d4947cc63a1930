#pragma once
// The base of timed visual effects: an effect plays for its lifetime and then hides its
// object by itself.
//
// - Initialize() runs Validate() the first time only (when the effect starts, or on the
//   first GetLifeTime / SetSortingOrder / Play before that).
// - Play(pAutoDeactive, pCustomLifeTime) starts over: the lifetime of this play is
//   pCustomLifeTime when above 0, else GetLifeTime(). With pAutoDeactive the component
//   runs its per-frame step (it is enabled); without, it is disabled and never hides
//   the object itself. Concrete effects extend Play to start what they show.
// - The per-frame step (Update, game time, so a paused level pauses it): once the
//   play's lifetime has passed it calls Clear() and Stop(), hides the object
//   (SetActive(false)), disables itself and then raises onHidden, once per play. A
//   handler may activate the object and Play again at once (a pool handing it out).
//   A play without auto-deactivation, or with a lifetime of 0 or less, disables the
//   step instead.
// - SetSortingOrder(pValue) gives every renderer of `renderers` orderInLayer pValue.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Drawable;
}

namespace Utilities::Components {

class CFX_Component : public Engine::Component {
public:
    // Level data.
    std::vector<Engine::Ref<Engine::Drawable>> renderers;  // what SetSortingOrder orders
    float lifeTime = 1.0f;                                 // seconds of game time

    // Raised when the effect hid itself at the end of a play.
    std::function<void()> onHidden;

    virtual void Initialize();
    // Initialises when needed; then `lifeTime`.
    virtual float GetLifeTime();
    virtual void Play(bool pAutoDeactive, float pCustomLifeTime);
    // Stops what the effect shows from going on (emitting, animating).
    virtual void Stop() = 0;
    // Removes what the effect shows at once.
    virtual void Clear() = 0;
    virtual void SetSortingOrder(int pValue);

    bool initialized() const { return mInitialized; }
    // Of the current play: game seconds so far, its lifetime, whether it hides itself.
    float elapsed() const { return mElapsed; }
    float customLifeTime() const { return mCustomLifeTime; }
    bool autoDeactive() const { return mAutoDeactive; }

    void Start() override;
    void Update() override;

protected:
    // Checks and gathers what the effect needs; called once, by Initialize.
    virtual void Validate() = 0;

private:
    bool mInitialized = false;
    bool mAutoDeactive = false;
    float mElapsed = 0.0f;
    float mCustomLifeTime = 0.0f;
};

}  // namespace Utilities::Components
