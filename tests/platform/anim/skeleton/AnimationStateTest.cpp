/*
 * Drives an AnimationState directly, without a world or components. SetAnimation replaces what a
 * track plays and AddAnimation queues behind it; Update then moves time, starts queued entries and
 * fires callbacks, while Apply writes the resulting pose to a Skeleton. The fixture collects the
 * callbacks in one log, so tests can check their order as well as the pose. Steps are chosen to
 * land before, on or past the ends of the rig's short animations, since that is where time carries
 * over, wraps or blends.
 */
#include "platform/anim/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestRig.h"
#include "platform/engine/LogCapture.h"

using namespace Engine;

namespace {

// A state on the test rig that records every callback as "kind name".
class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An event is logged with its own name first, so "top cycle" is the event "top" fired by
        // the animation "cycle".
        state.onStart = [this](TrackEntry& e) { log.push_back("start " + e.name()); };
        state.onComplete = [this](TrackEntry& e) { log.push_back("complete " + e.name()); };
        state.onEnd = [this](TrackEntry& e) { log.push_back("end " + e.name()); };
        state.onEvent = [this](TrackEntry& e, const std::string& ev) { log.push_back(ev + " " + e.name()); };
    }
    // The arm's rotation as an offset from its setup pose, after applying the state.
    float Arm() {
        // Update does not touch the skeleton, so the state is applied before reading. This
        // refreshes the other bones too, which is why tests can read the hand right after calling
        // Arm.
        state.Apply(skeleton);
        return skeleton.FindBone("arm")->pose.rotation - 90.0f;
    }
    void Step(float seconds, int times = 1) {
        // Makes separate updates rather than one long one, so callbacks fire as they would over
        // several frames.
        for (int i = 0; i < times; ++i) state.Update(seconds);
    }

    AnimationState state{SkeletonTest::Rig()};
    Skeleton skeleton{SkeletonTest::Rig()};
    std::vector<std::string> log;
};

}  // namespace

TEST_F(AnimationStateTest, QueuedEntriesStartInOrderWhenThePreviousEnds) {
    state.SetAnimation(0, "turn", false);             // 1 s
    // A delay counts from the end of the entry before. The timeline is turn from 0 to 1.0 s,
    // hold30 to 1.5 s and then held, and cycle from 1.75 s. The steps below read it at 0.9, 1.2,
    // 1.7 and 1.8 s.
    state.AddAnimation(0, "hold30", false, 0.0f);     // 0.5 s, from 1.0
    state.AddAnimation(0, "cycle", true, 0.25f);      // from 1.5 + 0.25
    // The entry now playing is not part of the queue length.
    EXPECT_EQ(state.QueueLength(0), 2u);
    Step(0.3f, 3);
    EXPECT_EQ(state.CurrentAnimationName(), "turn");
    EXPECT_NEAR(Arm(), 81.0f, 1e-3f) << "0.9 s into a linear 0..90 over 1 s";
    Step(0.3f);
    ASSERT_EQ(state.CurrentAnimationName(), "hold30");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.2f, 1e-4f) << "the time past the end carries into the next";
    Step(0.5f);
    EXPECT_EQ(state.CurrentAnimationName(), "hold30") << "at 1.7 s the delay after hold30's end still runs";
    Step(0.1f);
    ASSERT_EQ(state.CurrentAnimationName(), "cycle");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.05f, 1e-4f);
    EXPECT_EQ(state.QueueLength(0), 0u);
    // The old entry completes and ends before the new one starts. An event at time 0, like "top",
    // follows its entry's start.
    const std::vector<std::string> expected = {"start turn",      "complete turn", "end turn",    "start hold30",
                                               "complete hold30", "end hold30",    "start cycle", "top cycle"};
    EXPECT_EQ(log, expected);
}

TEST_F(AnimationStateTest, AnEntryQueuedBehindALoopStartsAtTheEndOfThatLoop) {
    state.SetAnimation(0, "cycle", true);  // 1 s a loop
    Step(0.3f);
    state.AddAnimation(0, "hold30", false);
    Step(0.6f);
    EXPECT_EQ(state.CurrentAnimationName(), "cycle") << "0.9 s: the loop has not ended";
    // 1.1 s in total: the loop ended at 1.0, so hold30 has already played the remaining 0.1 s.
    Step(0.2f);
    EXPECT_EQ(state.CurrentAnimationName(), "hold30");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-4f);

    // A one-shot that finished long ago: the queued entry starts at once, from 0.
    state.SetAnimation(0, "turn", false);
    Step(5.0f);
    // Turn ended 4 s ago, but that time is not passed on. The new entry reads 0.1 after the next
    // step, not 4.1.
    auto next = state.AddAnimation(0, "hold60", false);
    Step(0.1f);
    EXPECT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.1f, 1e-4f);
}

TEST_F(AnimationStateTest, ADelayedEntryOnAnEmptyTrackHoldsItsFirstPose) {
    // With nothing ahead of it, the entry becomes current at once and the delay merely holds back
    // its time. After 0.75 s it is 0.25 s in, a quarter of the turn to 90.
    auto e = state.AddAnimation(0, "turn", false, 0.5f);
    EXPECT_EQ(state.GetCurrent(0), e);
    Step(0.25f);
    EXPECT_NEAR(Arm(), 0.0f, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(Arm(), 22.5f, 1e-3f) << "0.25 s past the delay";
}

TEST_F(AnimationStateTest, ACrossfadeBlendsFromThePoseOnScreenOverTheMixTime) {
    state.defaultMix(0.2f);
    state.SetAnimation(0, "hold30", true);
    EXPECT_EQ(state.GetCurrent(0)->mixDuration(), 0.0f) << "nothing to blend from on an empty track";
    // Applying hold30 here puts the arm at 30, the pose that the next crossfade starts from.
    EXPECT_NEAR(Arm(), 30.0f, 1e-4f);

    state.SetAnimation(0, "hold60", true);
    struct Case {
        float step;
        float arm;
        float handY;  // hold60 moves the hand up by 1; hold30 leaves it at its setup 0
    };
    // The steps add up to 0, 0.05, 0.15, 0.2 and 0.3 s of a 0.2 s mix, so alpha is 0, 0.25, 0.75,
    // 1 and 1. At 0.75 the arm is at 30 + 30 * 0.75 = 52.5.
    const Case cases[] = {{0.0f, 30.0f, 0.0f}, {0.05f, 37.5f, 0.25f}, {0.1f, 52.5f, 0.75f}, {0.05f, 60.0f, 1.0f}, {0.1f, 60.0f, 1.0f}};
    for (const Case& c : cases) {
        Step(c.step);
        EXPECT_NEAR(Arm(), c.arm, 1e-3f) << "mix alpha " << state.GetCurrent(0)->mixAlpha();
        EXPECT_NEAR(skeleton.FindBone("hand")->pose.y, c.handY, 1e-4f);
    }

    // Back to hold30 halfway through: the blend starts from where the arm is, and the
    // hand, which hold30 does not key, goes back to its setup pose.
    state.SetAnimation(0, "hold30", true);
    Step(0.1f);
    EXPECT_NEAR(Arm(), 45.0f, 1e-3f);
    EXPECT_NEAR(skeleton.FindBone("hand")->pose.y, 0.5f, 1e-4f);

    state.SetMix("hold30", "hold60", 0.0f);
    // Lets the running fade finish, so the next switch starts from a settled hold30.
    Step(1.0f);
    state.SetAnimation(0, "hold60", true);
    EXPECT_NEAR(Arm(), 60.0f, 1e-4f) << "a pair mixed in no time switches at once";
    EXPECT_EQ(state.GetMix("hold60", "hold30"), 0.2f) << "the other way keeps the default";
}

TEST_F(AnimationStateTest, LoopsCompleteAndFireTheirEventsEachTimeRound) {
    state.SetAnimation(0, "cycle", true);
    // SetAnimation fires the start callback itself, so clearing here leaves just what the updates
    // produce.
    log.clear();
    // 0.25 is exact in binary, so eight steps reach 2.0 without rounding. The second boundary is
    // included: the log closes with the third loop's "top".
    Step(0.25f, 8);  // 2 s: ends exactly on a loop boundary twice
    const std::vector<std::string> expected = {"top cycle",    "middle cycle",   "complete cycle", "top cycle",
                                               "middle cycle", "complete cycle", "top cycle"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(state.GetCurrent(0)->completions(), 2);
    EXPECT_NEAR(Arm(), 0.0f, 1e-3f);
    Step(0.25f);
    EXPECT_NEAR(Arm(), 25.0f, 1e-3f) << "a loop wraps its time";
    // From 2.25 to 5.25 s in one update passes the ends at 3, 4 and 5 s, which raises the count
    // from 2 to 5.
    Step(3.0f);
    EXPECT_EQ(state.GetCurrent(0)->completions(), 5) << "a long frame still counts every loop";
}

TEST_F(AnimationStateTest, CallbacksMayChainAnimations) {
    // What the game does at a win: a one-shot pose, then a looping celebration.
    auto pose = state.SetAnimation(0, "turn", false);
    // Replaces the track's entry from inside Update, while that entry is still reporting its
    // completion. The second 0.6 s step triggers it by passing 1 s.
    pose->onComplete = [this](TrackEntry&) { state.SetAnimation(0, "cycle", true); };
    Step(0.6f, 2);
    EXPECT_EQ(state.CurrentAnimationName(), "cycle");
    EXPECT_TRUE(pose->ended());
    EXPECT_EQ(pose->completions(), 1);

    state.timeScale(2.0f);
    auto slow = state.SetAnimation(0, "turn", false);
    slow->timeScale = 0.25f;
    // 1 s * 2 * 0.25 = 0.5 s on the entry.
    Step(1.0f);
    EXPECT_NEAR(slow->trackTime(), 0.5f, 1e-4f) << "the state's and the entry's scales multiply";

    state.ClearTrack(0);
    EXPECT_TRUE(slow->ended());
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.CurrentAnimationName(), "");
    // Read straight from the bone, because Arm would apply the state first and hide a change.
    float before = skeleton.FindBone("arm")->pose.rotation;
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindBone("arm")->pose.rotation, before) << "an empty track leaves the pose alone";
}

TEST_F(AnimationStateTest, SlotTimelinesSwitchAttachmentsAndTintAndGiveThemBack) {
    // Without a mix the switch to hold30 takes full effect at the next Apply, with no blended tint
    // in between.
    state.defaultMix(0.0f);
    state.SetAnimation(0, "swap", false);
    state.Apply(skeleton);
    Slot* paint = skeleton.FindSlot("paint");
    EXPECT_EQ(paint->attachmentName(), "square");
    EXPECT_NEAR(paint->color.a, 128.0f / 255.0f, 1e-3f);
    state.SetAnimation(0, "hold30", false);
    state.Apply(skeleton);
    EXPECT_EQ(paint->attachmentName(), "dot") << "what only the previous animation drove returns to setup";
    EXPECT_EQ(paint->color, Color::White());
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksChangeNothing) {
    state.SetAnimation(0, "turn", false);
    LogCapture capture;
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.SetAnimation(9, "turn", true), nullptr);
    EXPECT_EQ(state.CurrentAnimationName(), "turn");
    EXPECT_EQ(state.QueueLength(0), 0u);
    // The name was asked for twice, by SetAnimation and AddAnimation, yet it is reported once.
    EXPECT_EQ(capture.Count("Skeleton \"test-rig\" has no animation \"dance\""), 1);
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "no track 9"));
}
