#pragma once
// How a keyframed value travels from one key to the next: the curve maps the 0..1
// progress between the two keys to a 0..1 blend of their values.
#include <optional>
#include <string_view>

namespace Engine {

enum class CurveType {
    Linear,   // constant speed
    Stepped,  // holds the key's value until the next key
    Smooth,   // eases out of the key and into the next (zero speed at both): swings, bobs
    EaseIn,   // starts slow, arrives fast: falls, wind-ups
    EaseOut,  // starts fast, arrives slow: hits, landings
};

inline float ApplyCurve(CurveType curve, float t) {
    switch (curve) {
        case CurveType::Linear: return t;
        case CurveType::Stepped: return 0.0f;
        case CurveType::Smooth: return t * t * (3.0f - 2.0f * t);
        case CurveType::EaseIn: return t * t;
        case CurveType::EaseOut: return t * (2.0f - t);
    }
    return t;
}

// "linear", "stepped", "smooth", "in", "out"; nothing for another name.
inline std::optional<CurveType> CurveFromName(std::string_view name) {
    if (name == "linear") return CurveType::Linear;
    if (name == "stepped") return CurveType::Stepped;
    if (name == "smooth") return CurveType::Smooth;
    if (name == "in") return CurveType::EaseIn;
    if (name == "out") return CurveType::EaseOut;
    return std::nullopt;
}

}  // namespace Engine
