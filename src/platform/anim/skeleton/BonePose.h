#pragma once
// A bone's transform relative to its parent: position in the parent's bone space
// (world units of the rig), rotation in degrees counter-clockwise, and scale along the
// bone's own axes.
#include <cmath>

namespace Engine {

struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // Blends two poses by `t` (0 = a, 1 = b); the rotation takes the short way round,
    // so a mix between two animations never spins a limb the long way.
    static BonePose Lerp(const BonePose& a, const BonePose& b, float t) {
        float turn = std::remainder(b.rotation - a.rotation, 360.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.rotation + turn * t, a.scaleX + (b.scaleX - a.scaleX) * t,
                a.scaleY + (b.scaleY - a.scaleY) * t};
    }
};

}  // namespace Engine
