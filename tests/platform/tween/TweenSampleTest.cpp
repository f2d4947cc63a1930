/*
 * Plays the tween sample in a stepped world and checks where its objects end up. The fixture
 * supplies the world and its tween system; the sample is built and committed before any frame
 * runs. One check comes mid-way, the rest after the full length.
 */
#include "platform/tween/TweenSample.h"

#include <gtest/gtest.h>

#include "platform/engine/RandomSource.h"
#include "platform/tween/TweenTestSupport.h"

using namespace Engine;

namespace {

class TweenSampleTest : public TweenTesting::TweenFixture {};

TEST_F(TweenSampleTest, EveryObjectEndsWhereItsTweenTakesIt) {
    Random::InitState(7);
    TweenSample::Objects sample = TweenSample::Build(world);
    world.Commit();

    Frames(16);  // two seconds: the wheel is past its first full turn
    EXPECT_LT(sample.wheel->transform().localRotation(), -360.0f);

    // The cast drops a part frame, so the two extra frames carry the run more than one frame past
    // kLength.
    const int total = static_cast<int>(TweenSample::kLength / TweenTesting::kFrame) + 2;
    Frames(total - 16);
    ASSERT_EQ(sample.eases.size(), 6u);
    for (const Ref<GameObject>& row : sample.eases)
        EXPECT_FLOAT_EQ(row->transform().position().x, 5.0f) << row->name();
    EXPECT_EQ(sample.pulse->transform().localScale(), Vector3::One());
    EXPECT_FLOAT_EQ(sample.wheel->transform().localRotation(), -855.0f);
    // The spinner turns 90 degrees each 0.5 s without end, so its angle follows the frame count:
    // 22.5 degrees a frame.
    EXPECT_FLOAT_EQ(sample.spinner->transform().localRotation(), 90.0f * total * TweenTesting::kFrame / 0.5f);
    EXPECT_FLOAT_EQ(sample.trap->transform().localRotation(), 10.0f);
    EXPECT_FLOAT_EQ(sample.star->transform().localRotation(), 0.0f);
    EXPECT_EQ(sample.panel->transform().localScale(), Vector3::One());
    EXPECT_EQ(sample.panel->tag(), "Shown");
    EXPECT_EQ(tweens.ActiveCount(), 1u) << "only the endless spinner is left";
}

}  // namespace
