#include "platform/anim/skeleton/KeyframeTrack.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

KeyframeTrack Track(CurveType curve) {
    KeyframeTrack t(1);
    float a = 10.0f, b = 30.0f;
    t.AddKey(1.0f, &a, curve);
    t.AddKey(3.0f, &b, CurveType::Linear);
    return t;
}

float At(const KeyframeTrack& t, float time) {
    float v = -999.0f;
    t.Evaluate(time, &v);
    return v;
}

}  // namespace

TEST(KeyframeTrack, CurvesShapeTheWayBetweenTwoKeys) {
    struct Case {
        CurveType curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {CurveType::Linear, 1.5f, 15.0f},   // a quarter of the way
        {CurveType::Linear, 2.0f, 20.0f},
        {CurveType::Stepped, 2.9f, 10.0f},  // holds until the next key
        {CurveType::Stepped, 3.0f, 30.0f},
        {CurveType::Smooth, 1.5f, 10.0f + 20.0f * 0.15625f},  // 3u² - 2u³ at u = 0.25
        {CurveType::Smooth, 2.0f, 20.0f},
        {CurveType::EaseIn, 2.0f, 15.0f},   // u² at one half
        {CurveType::EaseOut, 2.0f, 25.0f},  // u (2 - u) at one half
        {CurveType::Linear, 0.0f, 10.0f},   // before the first key: the first key's value
        {CurveType::Linear, 9.0f, 30.0f},   // after the last: the last's
    };
    for (const Case& c : cases) EXPECT_NEAR(At(Track(c.curve), c.time), c.expected, 1e-4f) << "time " << c.time;
}

TEST(KeyframeTrack, KeysAtOneTimeJumpAndChannelsMoveTogether) {
    KeyframeTrack jump(1);
    float v[] = {1.0f, 5.0f, 9.0f};
    jump.AddKey(0.0f, &v[0]);
    jump.AddKey(1.0f, &v[1]);
    jump.AddKey(1.0f, &v[2]);
    jump.AddKey(2.0f, &v[0]);
    EXPECT_NEAR(At(jump, 0.999f), 5.0f, 0.01f) << "arrives at the first key of the pair";
    EXPECT_NEAR(At(jump, 1.0f), 9.0f, 1e-5f) << "leaves from the second";
    EXPECT_NEAR(At(jump, 1.5f), 5.0f, 1e-5f);

    KeyframeTrack xy(2);
    float a[] = {0.0f, 100.0f}, b[] = {4.0f, 0.0f};
    xy.AddKey(0.0f, a);
    xy.AddKey(2.0f, b);
    float out[2];
    xy.Evaluate(0.5f, out);
    EXPECT_NEAR(out[0], 1.0f, 1e-5f);
    EXPECT_NEAR(out[1], 75.0f, 1e-4f);

    // Angles are values, not directions: 0 to -360 turns all the way round.
    KeyframeTrack turn(1);
    float r0 = 0.0f, r1 = -360.0f;
    turn.AddKey(0.0f, &r0);
    turn.AddKey(1.0f, &r1);
    EXPECT_NEAR(At(turn, 0.5f), -180.0f, 1e-4f);
}
