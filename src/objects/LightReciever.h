#pragma once
// A light receiver: a lamp that a light beam lights, driving one moving platform (a
// door, a lift). While lit its glow (`active`) emits kGlowRate particles a second, the
// dark picture (`inactive`) fades out over kFadeSeconds, and the platform heads for its
// end; when the beam is gone (the path ends elsewhere on an ordinary object) it goes
// dark: no glow, the picture fades back in, the platform heads for its start. Active()
// on a lit receiver and Inactive() on a dark one do nothing (no new fade, no new
// platform command, no sound). It needs a solid collider on a layer of the beam's mask.
//
// It starts dark, the picture fully shown and no glow, without commanding its platform
// (a driven platform waits at its start anyway, so its first trip keeps its delay and
// camera flight) and without a sound.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Engine {
class MovingPlatform;
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

class LightReciever : public Engine::Component {
public:
    static constexpr float kGlowRate = 20.0f;    // particles a second while lit
    static constexpr float kFadeSeconds = 2.0f;  // the dark picture's fade either way

    // Level data.
    Engine::Ref<Engine::SpriteRenderer> inactive;        // the dark picture (may be empty)
    Engine::Ref<Engine::ParticleSystem> active;          // the glow (may be empty)
    Engine::Ref<Engine::MovingPlatform> movingPlatform;  // what it drives (required)
    std::string activeSFX = "beam_lit";                  // when it lights; "" for none
    std::string inactiveSFX = "beam_dark";               // when it goes dark; "" for none

    // State.
    bool isActive = true;  // lit

    void Awake() override;
    void Active();
    void Inactive();

    // Lit by `trace` (the path keeps it lit while that trace switches old paths off).
    void LightBy(uint64_t trace);
    // Darkened by a switching-off pass that keeps what trace `keep` lit.
    void DarkenUnless(uint64_t keep);

private:
    void Fade(float alpha);
    void Play(const std::string& clip) const;

    Engine::Tween mFade;
    uint64_t mLitBy = 0;
};
