/*
 * Checks how a sequence places tweens, pauses and callbacks on one timeline and plays them as time
 * is stepped. Linear tweens drive two shared floats while callbacks append to a shared log, so
 * both values and call order can be compared after a known number of frames. The expected numbers
 * rest on a default frame of 0.125 s: a 0.25 s tween is halfway after one frame and done after
 * two.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTestSupport.h"

using namespace Engine;

namespace {

class SequenceTest : public TweenTesting::TweenFixture {
protected:
    float a = 0.0f, b = 0.0f;
    std::vector<std::string> log;

    // The start is not passed in but read through the getter, so a later ToA in the same sequence
    // carries on from where the earlier one left a. Linear easing keeps the values in between
    // plain fractions.
    Tween ToA(float end, float duration) {
        return Tweens::To([this] { return a; }, [this](float v) { a = v; }, end, duration).SetEase(Ease::Linear);
    }
    Tween ToB(float end, float duration) {
        return Tweens::To([this] { return b; }, [this](float v) { b = v; }, end, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTheirElementsOnOneTimeline) {
    // a: 0 → 1 over [0, 0.25]; b: 0 → 1 over [0, 0.5]; pause to 0.75; a: back to 0 over [0.75, 1].
    Sequence seq = Tweens::CreateSequence()
                       .Append(ToA(1.0f, 0.25f))
                       .Join(ToB(1.0f, 0.5f))
                       .AppendInterval(0.25f)
                       .Append(ToA(0.0f, 0.25f))
                       .InsertCallback(0.125f, Note("insert"))
                       .AppendCallback(Note("end"))
                       .OnComplete(Note("complete"));
    // The pause follows the longer of the two joined tweens, b, which ends at 0.5, so the total is
    // 0.5 + 0.25 + 0.25.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    struct Step {
        float a, b;
        size_t notes;
    };
    // One row per frame. At 0.125 s a is half done, b a quarter done and "insert" is due. At 0.875
    // s a is halfway back, and the last frame adds both "end" and "complete", taking the log from
    // one note to three.
    const Step steps[] = {{0.5f, 0.25f, 1}, {1, 0.5f, 1}, {1, 0.75f, 1}, {1, 1, 1},
                          {1, 1, 1},        {1, 1, 1},    {0.5f, 1, 1},  {0, 1, 3}};
    for (size_t f = 0; f < std::size(steps); ++f) {
        Frames(1);
        EXPECT_FLOAT_EQ(a, steps[f].a) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(b, steps[f].b) << "frame " << f + 1;
        EXPECT_EQ(log.size(), steps[f].notes) << "frame " << f + 1;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"insert", "end", "complete"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, ElementsCrossedInOneFrameRunInTheOrderOfTheirTimes) {
    Tweens::CreateSequence()
        .Append(ToA(1.0f, 0.1f).OnComplete(Note("first")))
        .AppendCallback(Note("between"))
        .Append(ToA(3.0f, 0.1f).OnUpdate([this] { log.push_back("second from " + std::to_string(static_cast<int>(a))); })
                    .OnComplete(Note("second")))
        .AppendCallback(Note("last"))
        .OnComplete(Note("sequence"));
    // A single 0.25 s frame passes the whole 0.2 s timeline, so the second tween starts and ends
    // within it and its one update already sees a at 3.
    Frames(1, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "between", "second from 3", "second", "last", "sequence"}));
    EXPECT_FLOAT_EQ(a, 3.0f);
}

TEST_F(SequenceTest, DelaysOfTheSequenceAndOfItsTweensAddUp) {
    Sequence seq = Tweens::CreateSequence().Append(ToA(1.0f, 0.25f).SetDelay(0.25f)).SetDelay(0.25f);
    // The duration counts the tween's own delay but not the sequence's. Both hold a at 0 until 0.5
    // s, which is frame 4; frame 5 is halfway through the 0.25 s move.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(4);
    EXPECT_EQ(a, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, RestartLoopsRewindToTheStartsReadTheFirstTime) {
    a = 0.0f;
    int laps = 0;
    Tween up = ToA(1.0f, 0.25f).OnComplete([&] { ++laps; }).OnKill(Note("up kill"));
    Sequence seq = Tweens::CreateSequence()
                       .Append(up)
                       .Append(ToA(2.0f, 0.25f))
                       .AppendCallback(Note("lap"))
                       .SetLoops(2)
                       .OnKill(Note("sequence kill"));
    std::vector<float> values;
    for (int f = 0; f < 8; ++f) {
        Frames(1);
        values.push_back(a);
    }
    // At the loop boundary the next loop has begun: back at the start, as a restart loop is.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 1.5f, 0, 0.5f, 1, 1.5f, 2}));
    EXPECT_EQ(laps, 2);
    // The callback and the tween's OnComplete run once per loop, but the kill callbacks run once
    // at the very end, the sequence's before its child's.
    EXPECT_EQ(log, (std::vector<std::string>{"lap", "lap", "sequence kill", "up kill"}));
    EXPECT_TRUE(up.IsComplete());
}

TEST_F(SequenceTest, CompletingRunsEveryElementLeftOnce) {
    Sequence seq = Tweens::CreateSequence()
                       .Append(ToA(1.0f, 0.5f))
                       .AppendCallback(Note("one"))
                       .Append(ToB(2.0f, 0.5f))
                       .AppendCallback(Note("two"))
                       .OnComplete(Note("complete"));
    // Completion starts from a mixed state: a is a quarter of the way and b has not begun.
    Frames(1);
    seq.Complete();
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "complete"}));
    // More frames after completion must not replay a callback.
    Frames(2);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndOnlyUntilTheSequenceRuns) {
    LogCapture capture;
    Tween running = ToA(1.0f, 1.0f);
    Sequence seq = Tweens::CreateSequence().AppendInterval(1.0f);
    // This frame sets both the loose tween and seq running, which is what makes the two appends
    // below be refused.
    Frames(1);
    Sequence late = Tweens::CreateSequence().Append(running);
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "already running"));
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    seq.Append(ToB(1.0f, 1.0f));
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "the sequence is already running"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

    Tween nested = ToB(1.0f, 1.0f);
    Sequence owner = Tweens::CreateSequence().Append(nested);
    Tweens::CreateSequence().Append(nested);
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "in a sequence already"));
    Frames(1);
    // A nested tween belongs to its sequence: killing it directly only warns and leaves it active,
    // while killing the owner ends it too.
    nested.Kill();
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "control the sequence instead"));
    EXPECT_TRUE(nested.IsActive());
    owner.Kill();
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, ARealTimeSequenceRunsWhileTheGameIsPaused) {
    GameObject* panel = Make("Panel");
    panel->transform().localScale(Vector3::Zero());
    Tweens::CreateSequence()
        .Append(TransformTweens::Scale(panel->transform(), 1.1f, 0.25f).SetEase(Ease::Linear))
        .Append(TransformTweens::Scale(panel->transform(), 1.0f, 0.25f).SetEase(Ease::Linear))
        .SetUpdate(true);
    // Scaled time now stands still, so the children can only move because the sequence's
    // SetUpdate(true) applies to them as well.
    Time::timeScale(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.1f);
    Frames(2);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
}

}  // namespace
