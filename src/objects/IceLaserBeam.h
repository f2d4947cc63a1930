#pragma once
// The ice source: a LaserBeam (same fields and look rules) whose beam freezes the water
// it reaches (StickmanWater::SetFrozen(true): the ice slab fades in and holds the
// stickmen) and passes mirrors with its own line's material, which they keep. It neither
// lights nor darkens receivers: to the ice beam a receiver is an ordinary object. When
// the path no longer reaches a pool it froze (the path ends elsewhere on an ordinary
// object: a mirror turned away, a crate pushed in, a stickman in a mask that holds the
// players), the pool thaws and drowns whoever stands on it.
#include "objects/LaserBeam.h"

class IceLaserBeam : public LaserBeam {
protected:
    bool IsIce() const override { return true; }
};
