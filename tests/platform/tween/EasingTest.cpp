#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::InExpo, 0.9f, 0.5f},
    {Ease::OutExpo, 0.1f, 0.5f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::OutBack, 0.5f, 1.0876975f},   // (−0.5)² × (2.70158 × −0.5 + 1.70158) + 1
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::OutBounce, 0.2f, 0.3025f},     // 7.5625 × 0.2², first arc
    {Ease::OutBounce, 0.5f, 0.765625f},   // second arc
    {Ease::OutBounce, 0.8f, 0.94f},       // third arc
    {Ease::OutBounce, 0.95f, 0.9845313f},  // last arc
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::Flash, 1.0f / 6.0f, 0.5f},     // default 1.70158 → two visits: 0 → 1 → 0 → 1 in thirds
    {Ease::Flash, 1.0f / 3.0f, 1.0f},
    {Ease::Flash, 0.5f, 0.5f},
    {Ease::Flash, 2.0f / 3.0f, 0.0f},
    {Ease::Flash, 5.0f / 6.0f, 0.5f},
};

TEST(EasingTest, MatchesTheCurvesAtKnownPoints) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
}

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease e : Easing::All()) {
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-6f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-6f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), Easing::Evaluate(e, 0.0f)) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), Easing::Evaluate(e, 1.0f)) << Easing::Name(e);
    }
}

TEST(EasingTest, BackOvershootIsItsParameter) {
    // Without overshoot OutBack is OutCubic; a larger one swings further past the end.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.7f));
}

TEST(EasingTest, FlashVisitsTheEndOvershootTimesAndPeriodSetsTheReturns) {
    // Three flashes: 5 half-swings, at the end at 1/5, 3/5 and 1, back at the start between.
    for (float t : {0.2f, 0.6f, 1.0f}) EXPECT_NEAR(Easing::Evaluate(Ease::Flash, t, 3.0f), 1.0f, 1e-5f) << t;
    for (float t : {0.4f, 0.8f}) EXPECT_NEAR(Easing::Evaluate(Ease::Flash, t, 3.0f), 0.0f, 1e-5f) << t;
    // One flash is a straight line.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.3f, 1.0f), 0.3f, 1e-6f);
    // Period 1 calms down: the returns reach 1/3 and 2/3 of the way up (depths 2/3, 1/3).
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.4f, 3.0f, 1.0f), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.8f, 3.0f, 1.0f), 2.0f / 3.0f, 1e-5f);
    // Period -1 the other way round: the first return shallow, the last deep.
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.4f, 3.0f, -1.0f), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.8f, 3.0f, -1.0f), 1.0f / 3.0f, 1e-5f);
    // Continuous across the swings.
    for (float t = 0.0f; t < 1.0f; t += 0.01f)
        EXPECT_LT(std::fabs(Easing::Evaluate(Ease::Flash, t + 0.001f, 3.0f, 0.5f) - Easing::Evaluate(Ease::Flash, t, 3.0f, 0.5f)),
                  0.02f) << t;
}

}  // namespace
