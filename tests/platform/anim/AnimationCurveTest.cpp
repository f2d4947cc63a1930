/*
 * Checks the value of a keyframe curve between, at and beyond its keys for the three interpolation
 * modes, then the slope of Smooth at its ends and two special key lists. Each test builds a curve
 * and compares Evaluate with values worked out by hand.
 */
#include "platform/anim/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(AnimationCurve, EvaluatesEachInterpolationBetweenAndOutsideItsKeys) {
    const std::vector<AnimationCurve::Keyframe> keys{{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 4.0f}};
    struct Case {
        CurveInterpolation mode;
        float time;
        float expected;
    };
    // At 2.0 the time is halfway between the keys at 1 and 3, so Linear gives 10 + 0.5 * (4 - 10)
    // = 7. Smooth agrees there because its easing is 0.5 at the midpoint.
    const Case cases[] = {
        {CurveInterpolation::Linear, -1.0f, 0.0f},  // before the first key: its value
        {CurveInterpolation::Linear, 0.25f, 2.5f},
        {CurveInterpolation::Linear, 1.0f, 10.0f},
        {CurveInterpolation::Linear, 2.0f, 7.0f},
        {CurveInterpolation::Linear, 9.0f, 4.0f},  // after the last key: its value
        {CurveInterpolation::Step, 0.99f, 0.0f},
        {CurveInterpolation::Step, 1.0f, 10.0f},   // a key's value holds from its own time
        {CurveInterpolation::Step, 2.99f, 10.0f},
        {CurveInterpolation::Step, 3.0f, 4.0f},
        {CurveInterpolation::Smooth, 0.25f, 1.5625f},  // 10 * (3s^2 - 2s^3), s = 0.25
        {CurveInterpolation::Smooth, 0.5f, 5.0f},
        {CurveInterpolation::Smooth, 0.75f, 8.4375f},
        {CurveInterpolation::Smooth, 2.0f, 7.0f},  // halfway of the second segment
    };
    for (const Case& c : cases) {
        AnimationCurve curve(keys, c.mode);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationCurve, SmoothStartsAndEndsEachSegmentFlat) {
    AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 1.0f}}, CurveInterpolation::Smooth);
    const float h = 1e-3f;
    // Near 0 the smooth curve is about 3 * h * h, so the quotient is near 0.003; a linear one
    // would give 1.
    EXPECT_LT(curve.Evaluate(h) / h, 0.01f) << "zero tangent at the first key";
    EXPECT_LT((1.0f - curve.Evaluate(1.0f - h)) / h, 0.01f) << "zero tangent at the last key";
}

TEST(AnimationCurve, TwoKeysAtOneTimeMakeAJumpAndAnEmptyCurveIsZero) {
    // At the shared time the later key wins: 1.0 gives 5, while just before it the flat first
    // segment still gives 0.
    AnimationCurve jump({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}}, CurveInterpolation::Linear);
    EXPECT_FLOAT_EQ(jump.Evaluate(0.999f), 0.0f);
    EXPECT_FLOAT_EQ(jump.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
