#pragma once
// How Tweens::To carries a value type: as 1 to 4 floats, each eased on its own.
// Specialise TweenValue<T> (kChannels, ToFloats, FromFloats) to tween a type of your own.
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine {

template <typename T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int kChannels = 1;
    static void ToFloats(float v, float* out) { out[0] = v; }
    static float FromFloats(const float* in) { return in[0]; }
};

template <>
struct TweenValue<Vector2> {
    static constexpr int kChannels = 2;
    static void ToFloats(Vector2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 FromFloats(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValue<Vector3> {
    static constexpr int kChannels = 3;
    static void ToFloats(Vector3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 FromFloats(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValue<Color> {
    static constexpr int kChannels = 4;
    static void ToFloats(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color FromFloats(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

}  // namespace Engine
