#pragma once
// Linear RGBA colour with components from 0 to 1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);
    // "#RRGGBBAA", upper case.
    std::string ToHex() const;
    uint8_t R8() const;
    uint8_t G8() const;
    uint8_t B8() const;
    uint8_t A8() const;
};

}  // namespace Engine
