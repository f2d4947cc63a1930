/*
 * Maps a progress value from 0 to 1 onto an easing curve and gives each curve a text name.
 * Evaluate clamps the progress and picks a formula by enum value, handing bounces and flashes to
 * two local helpers. The in, out and in-out forms of a curve are mirror images of one another. One
 * table lists all the curves, and the registration block at the end walks it to pair each name
 * with its value, so the table, Evaluate and Name have to be extended together.
 */
#include "platform/tween/Easing.h"

#include "platform/engine/ComponentRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Mathf.h"

namespace Engine {
namespace {

// Four parabolas with the same curvature, joined where each reaches 1. The added constants are
// their low points: 0.75, 0.9375 and 0.984375. At t = 0.5 the second applies: t becomes about
// -0.045 and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A triangle wave of 2F - 1 straight half-swings that ends on 1; see the header.
float Flash(float t, float overshoot, float period) {
    // Rounded to a whole count of at least 1. The number of halves is therefore odd, so the last
    // swing goes up and ends on 1. An overshoot of 3 gives 5 halves.
    const int flashes = std::max(1, static_cast<int>(std::lround(overshoot)));
    const int halves = 2 * flashes - 1;
    const float p = std::clamp(period, -1.0f, 1.0f);
    // Depth of the j-th return (1 = back to the start), j = 1 .. flashes - 1.
    auto depth = [&](int j) {
        float f = static_cast<float>(flashes);
        // With 3 flashes, period 0 makes each return go all the way back. Period 1 gives depths
        // 2/3 and 1/3, so the flashes fade out; period -1 gives 1/3 and 2/3, so they grow.
        return p >= 0.0f ? 1.0f - p * static_cast<float>(j) / f : 1.0f + p * static_cast<float>(flashes - j) / f;
    };
    const float s = t * static_cast<float>(halves);
    // At t = 1 the product equals `halves`, one past the last index. The cap keeps the last half,
    // with f = 1.
    const int i = std::min(static_cast<int>(s), halves - 1);
    const float f = s - static_cast<float>(i);
    if (i % 2 == 1) return 1.0f - depth((i + 1) / 2) * f;  // going back
    if (i == 0) return f;
    const float low = 1.0f - depth(i / 2);
    return low + (1.0f - low) * f;  // up again from where the return stopped
}

// The size is written out by hand and must match the list: a larger number would fill the rest
// with zero-valued entries.
constexpr std::array<Ease, 23> kAll = {
    Ease::Linear,   Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,  Ease::OutExpo,    Ease::InOutExpo, Ease::InBack,   Ease::OutBack,
    Ease::InOutBack, Ease::InBounce, Ease::OutBounce,  Ease::InOutBounce, Ease::Flash,
};

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    // Only the input is limited. The Back curves still leave the 0 to 1 range on purpose of their
    // formula.
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::Pi * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::Pi * 0.5f);
        case Ease::InOutSine: return -(std::cos(Mathf::Pi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half onto 1 down to 0, mirroring the first: t = 0.75 gives u = 0.5
            // and 0.9375, against 0.0625 at t = 0.25.
            float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u * u * 0.5f;
        }
        // The power alone would give about 0.001 at t = 0, so the end point is set exactly;
        // OutExpo does the same at t = 1.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        // With s = 1.7, t = 0.5 gives -0.0875: the curve first dips below 0. OutBack mirrors it
        // and reaches 1.0875. With s = 0 it is a plain cubic.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((k + 1.0f) * u - k) * 0.5f;
            }
            // Runs from -1 to 0, and at -1 the formula gives 0.5 for any k, so it meets the first
            // half.
            float u = 2.0f * t - 2.0f;
            return (u * u * ((k + 1.0f) * u + k) + 2.0f) * 0.5f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::Flash: return Flash(t, overshoot, period);
    }
    // Reached only for a value outside the listed curves, which then acts as linear.
    return t;
}

std::span<const Ease> Easing::All() { return kAll; }

const char* Easing::Name(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
        case Ease::Flash: return "Flash";
    }
    return "?";
}

STICKDUO_REGISTRATIONS {
    std::vector<std::pair<std::string, Ease>> eases;
    for (Ease e : Easing::All()) eases.emplace_back(Easing::Name(e), e);
    registry.Enum<Ease>(std::move(eases));
}

}  // namespace Engine
