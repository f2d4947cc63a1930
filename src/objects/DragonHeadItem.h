#pragma once
// A stone dragon head that breathes fire. Its own object has an Animator with the bool
// parameter "Fire" and a collider that is the flame's kill zone (with a
// StickmanKillzone). The level data binds the three calls: SetFire(1) / SetFire(0) start
// and stop the breathing animation, TurnOnKillzone / TurnOffKillzone put the flame's
// harm on and off with it.
//
// The prefab binds them to its own animation: the clip's events named "TurnOnKillzone",
// "TurnOffKillzone" and "Warn" (the tell: `warnSFX` while the mouth glows and smoke
// curls, before the flame comes out) call these from the AnimationPlayer on this object,
// so the harm follows exactly what is drawn.
#include <string>

#include "platform/engine/Component.h"

class DragonHeadItem : public Engine::Component {
public:
    // Level data.
    std::string fireSFX = "fire";
    std::string warnSFX = "hiss";
    float maxDistanceSFX = 12.0f;  // world units

    void Start() override;

    // The animator's "Fire" := (fire == 1).
    void SetFire(int fire);
    // `fireSFX` at the head and its collider on / off.
    void TurnOnKillzone();
    void TurnOffKillzone();
    // `warnSFX` at the head.
    void Warn();

    bool killzoneOn() const;
};
