#pragma once
// A pool of water: a StickmanKillzone that kills the stickman of one order (or either),
// and that the ice beam can freeze over so that the stickmen walk across it.
//
// Killing: as the killzone, and when OderPlayerType is not -1 only the stickman whose
// swap Order equals it (the other wades through unharmed). The trigger ignores `frozen`:
// a frozen pool protects by its ice surface's solid collider, which must lie above the
// trigger so that a stickman standing on the ice never touches it.
//
// Freezing, SetFrozen(true) on a pool not frozen yet:
//   1. frozen := true; frozenSurface shown;
//   2. freezeSFX once at the pool's position;
//   3. the ice sprite's alpha to 0 at once, then tweened to 1 over kIceFadeSeconds;
//   4. every direct child with a ParticleSystem stops emitting (rate over time 0).
// The ice beam calls SetFrozen(true) on every physics step while it hits the pool, so a
// call that does not change `frozen` does nothing: the sound plays once and the ice fades
// in once. SetFrozen(false) on a frozen pool plays thawSFX once, hides the ice and gives
// the particles back the rates they had at Awake. A pool whose data sets `frozen` starts frozen,
// its ice fully shown and its particles still, without a sound.
//
// The look of the pool follows OderPlayerType: `looks` holds one object per value + 1
// ([kills either, kills only order 0, kills only order 1]); at Awake the matching one is
// shown and the others hidden, so a level changes only OderPlayerType.
#include <string>
#include <vector>

#include "level/StickmanKillzone.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

class StickmanWater : public StickmanKillzone {
public:
    static constexpr float kIceFadeSeconds = 2.0f;

    // Level data (respawnPoint comes from StickmanKillzone).
    int OderPlayerType = -1;                     // the stickman order this water kills; -1: either
    Engine::Ref<Engine::GameObject> frozenSurface;  // the ice (a sprite, a solid collider), hidden until frozen
    bool frozen = false;                         // set by SetFrozen; true in data: starts frozen
    std::string freezeSFX = "freeze";            // clip played when it freezes
    std::string thawSFX = "thaw";                // clip played when it thaws (the ice is lost); "" none
    std::vector<Engine::Ref<Engine::GameObject>> looks;  // see above; may be empty

    void Awake() override;

    // See above. Called by the ice beam and the ice mirror with true.
    void SetFrozen(bool isFrozen);

    // The ice surface's sprite (on frozenSurface or its first child that has one), or nullptr.
    Engine::SpriteRenderer* iceSprite() const { return mIce.Get(); }

protected:
    bool Kills(const Engine::Character& character, const Engine::CharacterSwap& swap) const override;

private:
    void ShowLook() const;
    void SetParticleRates(bool still) const;

    Engine::Ref<Engine::SpriteRenderer> mIce;
    Engine::Tween mIceFade;
    struct Emitter {
        Engine::Ref<Engine::ParticleSystem> particles;
        float rate = 0.0f;  // its rate over time at Awake
    };
    std::vector<Emitter> mEmitters;
};
