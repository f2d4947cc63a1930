#pragma once
// An axis-aligned rectangle of floats given by its min and max corners: world bounds
// (y up) for culling, or pixel rectangles (y down) for screen drawing; each use says
// which. An empty rectangle has max < min.
#include <algorithm>

#include "platform/engine/Vector2.h"

namespace Engine {

struct RectF {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    constexpr RectF() = default;
    constexpr RectF(float x0, float y0, float x1, float y1) : xMin(x0), yMin(y0), xMax(x1), yMax(y1) {}
    static constexpr RectF FromPositionSize(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }
    static constexpr RectF FromCenterSize(Vector2 c, Vector2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, c.x + size.x * 0.5f, c.y + size.y * 0.5f};
    }
    // Nothing inside; Encapsulate grows it from the first point.
    static constexpr RectF Empty() { return {1e30f, 1e30f, -1e30f, -1e30f}; }

    constexpr float width() const { return xMax - xMin; }
    constexpr float height() const { return yMax - yMin; }
    constexpr Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    constexpr Vector2 size() const { return {xMax - xMin, yMax - yMin}; }
    constexpr bool IsEmpty() const { return xMax < xMin || yMax < yMin; }
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    // Touching edges count as overlapping.
    constexpr bool Overlaps(const RectF& o) const {
        return !IsEmpty() && !o.IsEmpty() && xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
    void Encapsulate(Vector2 p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void Encapsulate(const RectF& o) {
        if (o.IsEmpty()) return;
        Encapsulate(Vector2{o.xMin, o.yMin});
        Encapsulate(Vector2{o.xMax, o.yMax});
    }
    constexpr RectF Expanded(float amount) const { return {xMin - amount, yMin - amount, xMax + amount, yMax + amount}; }
    constexpr bool operator==(const RectF&) const = default;
};

}  // namespace Engine
