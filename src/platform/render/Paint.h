#pragma once
// What fills a shape: one colour, or a gradient between colour stops, evaluated in
// canvas pixels. A linear gradient runs from `from` to `to` (stop 0 at `from`); a radial
// one from `from` (stop 0) out to `radius`. Beyond the ends the end colours continue.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Engine {

struct GradientStop {
    float position = 0.0f;  // 0..1
    Color color;
};

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color = Color::White();
    Vector2 from;
    Vector2 to;
    float radius = 0.0f;
    std::vector<GradientStop> stops;  // sorted by position

    static Paint Solid(Color c);
    static Paint Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops);
    static Paint Radial(Vector2 center, float radius, std::vector<GradientStop> stops);

    // The colour at a canvas point.
    Color At(Vector2 p) const;
    bool IsSolid() const { return kind == Kind::Solid; }
};

}  // namespace Engine
