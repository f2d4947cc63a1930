/*
 * Steps tweens through frames of 1/8 s and compares the tweened value, the state of the handle and
 * the order of the callbacks with numbers that can be worked out by hand: 1 s is eight frames,
 * 0.25 s is two. The fixture's value is what its helper tweens read and write, and its log
 * collects the callbacks, so a test can also change the value itself while a tween waits. The last
 * test does without the fixture, because it needs a world that has no tween system.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenTestSupport.h"

using namespace Engine;
using TweenTesting::kFrame;

namespace {

// Runs `action` in its Update of the first frame it sees.
class RunsOnceInUpdate : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // The exchange empties action before the call, so later Updates find nothing to run. The
        // callable lives on as a temporary until it returns, even if it assigns a new action.
        if (action) std::exchange(action, nullptr)();
    }
};

class TweenTest : public TweenTesting::TweenFixture {
protected:
    float value = 0.0f;
    std::vector<std::string> log;

    // The linear ease makes progress equal to elapsed time over duration: ToValue(8, 1) from 0
    // gains exactly 1 per frame.
    Tween ToValue(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(TweenTest, MadeInAFrameItAdvancesFromTheNextAndEndsWhenItsTimeHasPassed) {
    Tween tween;
    double madeAt = -1.0;
    auto* host = Make("Host")->AddComponent<RunsOnceInUpdate>();
    host->action = [&] {
        // Runs inside the Update of frame one, and this moment is the zero point: k frames later k
        // × 1/8 s of game time has passed and the value is k.
        madeAt = Time::timeAsDouble();
        tween = ToValue(8.0f, 1.0f);
    };
    world.Commit();
    Frames(1);
    EXPECT_EQ(value, 0.0f) << "the frame that made it does not move it";
    for (int k = 1; k <= 8; ++k) {
        Frames(1);
        EXPECT_FLOAT_EQ(value, static_cast<float>(k)) << "frame " << k;
        EXPECT_DOUBLE_EQ(Time::timeAsDouble() - madeAt, k * kFrame);
        EXPECT_EQ(tween.IsComplete(), k == 8) << "complete exactly when a second of game time has passed";
    }
}

TEST_F(TweenTest, ReadsItsStartValueWhenItsDelayEndsAndCarriesTheRestOfThatFrame) {
    Tween tween = ToValue(10.0f, 1.0f).SetDelay(0.5f);
    Frames(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    value = 4.0f;  // moved by the game while the tween waits
    Frames(2);     // the delay ends exactly here
    EXPECT_FLOAT_EQ(value, 4.0f);
    // Half of the second that follows the delay: 4 + 0.5 × (10 - 4) = 7. A start value read at
    // creation would give 5.
    Frames(4);
    EXPECT_FLOAT_EQ(value, 7.0f) << "from 4, not from the 0 it had when made";
    Frames(4);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsComplete());

    // A delay that ends inside a frame: the rest of the frame plays.
    value = 0.0f;
    ToValue(1.0f, 1.0f).SetDelay(0.3f);
    // Three frames are 0.375 s; the delay takes 0.3 s of them and the other 0.075 s already moves
    // the value.
    Frames(3);
    EXPECT_NEAR(value, 0.075f, 1e-6f);
}

TEST_F(TweenTest, TweensStartedTogetherOnOnePropertyHandOverInTheFrameTheFirstEnds) {
    // A squash then a bounce back: the delayed one starts from where the first ended.
    GameObject* coil = Make("Coil");
    TransformTweens::ScaleY(coil->transform(), 0.2f, 0.1f);
    TransformTweens::ScaleY(coil->transform(), 1.0f, 0.3f).SetDelay(0.1f).SetEase(Ease::OutBounce);
    // The 0.1 s squash and the 0.1 s delay both end inside this one frame of 0.125 s. The squash
    // was made first, so it has written 0.2 by the time the bounce reads its start and plays the
    // remaining 0.025 s.
    Frames(1);
    EXPECT_NEAR(coil->transform().localScale().y, 0.2f + 0.8f * Easing::Evaluate(Ease::OutBounce, 0.025f / 0.3f), 1e-5f);
    Frames(3);
    EXPECT_FLOAT_EQ(coil->transform().localScale().y, 1.0f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
    float real = 0.0f;
    int scaledUpdates = 0;
    ToValue(1.0f, 1.0f).OnUpdate([&] { ++scaledUpdates; });
    // SetUpdate(true) puts this tween on real time, so the time scale set below leaves it alone.
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(1);
    Time::timeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.125f);
    EXPECT_EQ(scaledUpdates, 1) << "no writes and no OnUpdate while no time passes";
    EXPECT_FLOAT_EQ(real, 0.625f);
    Time::timeScale(0.5f);
    // At half speed two frames add 2 × 0.0625 to the scaled tween, 0.125 to 0.25, and the full 2 ×
    // 0.125 to the real-time one, 0.625 to 0.875.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.875f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> perFrame;  // value after each frame of 1/8 s; one loop is 2 frames
};

TEST_F(TweenTest, LoopsOfEachTypeHitTheirValuesAtTheBoundaries) {
    // At a boundary between loops the value is already that of the next loop's start: Restart
    // shows 0, not 1, after frame two. Only the last loop rests on its end, which for an even
    // number of yoyo loops is the start value. A count of 0 plays once.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 3, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {"yoyo", LoopType::Yoyo, 3, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {"yoyo even", LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}},
        {"incremental", LoopType::Incremental, 3, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
        {"once", LoopType::Restart, 0, {0.5f, 1.0f}},
    };
    for (const LoopCase& c : cases) {
        value = 0.0f;
        Tween tween = ToValue(1.0f, 0.25f).SetLoops(c.loops, c.type);
        for (size_t f = 0; f < c.perFrame.size(); ++f) {
            Frames(1);
            EXPECT_FLOAT_EQ(value, c.perFrame[f]) << c.name << ", frame " << f + 1;
            EXPECT_EQ(tween.IsComplete(), f + 1 == c.perFrame.size()) << c.name << ", frame " << f + 1;
            EXPECT_EQ(tween.CompletedLoops(), static_cast<int>((f + 1) / 2)) << c.name;
        }
        Frames(2);
        EXPECT_FLOAT_EQ(value, c.perFrame.back()) << c.name << " stays at its end";
    }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsInTime) {
    Tween tween = ToValue(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(10);  // 0.25 into the way back
    // The way back reads the ease at 1 - 0.25 = 0.75, which InQuad turns into 0.5625. Easing the
    // return as a motion of its own would give 1 - 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(value, Easing::Evaluate(Ease::InQuad, 0.75f));
}

TEST_F(TweenTest, EndlessIncrementalLoopsKeepAdding) {
    GameObject* platform = Make("Spinning");
    platform->transform().localRotation(30.0f);
    // The end of 120 is absolute, so from 30 each loop adds 90, not 120. A loop is four frames: 16
    // frames add 360 degrees and 35 add 787.5, and the angle is not wrapped at a full turn.
    Tween spin = TransformTweens::LocalRotate(platform->transform(), 120.0f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
    Frames(16);
    EXPECT_FLOAT_EQ(platform->transform().localRotation(), 30.0f + 360.0f);
    Frames(19);
    EXPECT_FLOAT_EQ(platform->transform().localRotation(), 30.0f + 90.0f * 35.0f / 4.0f);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_TRUE(std::isinf(spin.Duration()));
    EXPECT_FLOAT_EQ(spin.Duration(false), 0.5f);
}

TEST_F(TweenTest, CallbacksRunExactlyOnceInTheOrderTheTweensWereMade) {
    int updates = 0;
    Tween a = ToValue(1.0f, 0.25f).OnComplete(Note("a complete")).OnKill(Note("a kill")).OnUpdate([&] { ++updates; });
    float other = 0.0f;
    auto otherTween = [&](float end) {
        return Tweens::To([&] { return other; }, [&](float v) { other = v; }, end, 0.25f);
    };
    otherTween(1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    // Sets its callbacks in the opposite order to the tween above, yet completion must still be
    // reported before the kill.
    otherTween(2.0f).OnKill(Note("c kill")).OnComplete(Note("c complete"));
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a complete", "a kill", "b complete", "b kill", "c complete", "c kill"}));
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(other, 2.0f) << "the later tween on a value writes last";
    a.Kill();
    a.Complete();
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        log.clear();
        value = 0.0f;
        int updates = 0;
        Tween tween = ToValue(4.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete(Note("complete")).OnKill(Note("kill"));
        Frames(2);
        tween.Kill(complete);
        // Two of the eight frames toward 4 have run, so a plain kill leaves the value at 1.
        EXPECT_FLOAT_EQ(value, complete ? 4.0f : 1.0f);
        EXPECT_EQ(updates, complete ? 3 : 2) << "Complete writes the end once more through OnUpdate";
        EXPECT_EQ(log, complete ? (std::vector<std::string>{"complete", "kill"}) : (std::vector<std::string>{"kill"}));
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), complete);
        Frames(3);
        EXPECT_FLOAT_EQ(value, complete ? 4.0f : 1.0f);
        EXPECT_EQ(log.size(), complete ? 2u : 1u);
    }
}

TEST_F(TweenTest, CompleteReadsTheStartInTheDelayAndEndsTheCurrentLoopWhenEndless) {
    value = 3.0f;
    Tween delayed = ToValue(5.0f, 1.0f).SetRelative().SetDelay(2.0f);
    Frames(1);
    // Only one frame of the 2 s delay has passed, so no start value has been read yet. Complete
    // must read the 3 first to find the relative end, 3 + 5 = 8.
    delayed.Complete();
    EXPECT_FLOAT_EQ(value, 8.0f);

    value = 0.0f;
    Tween endless = ToValue(1.0f, 0.25f).SetLoops(-1, LoopType::Incremental).OnComplete(Note("complete"));
    Frames(3);  // half-way through the second loop
    // With no last loop to jump to, completing goes to the end of the loop in progress: from 1.5
    // to 2.
    endless.Complete();
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, PauseHoldsItAndPlayGoesOn) {
    Tween tween = ToValue(1.0f, 1.0f);
    Frames(2);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
    // The three paused frames are not caught up: two frames before the pause and two after it make
    // 0.5.
    tween.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, RelativeAndFromWorkFromTheValueAtTheStart) {
    struct Case {
        const char* name;
        bool relative, from;
        float afterOneFrame, atEnd;  // from 2 with an end value of 3, over 2 frames, linear
    };
    // SetRelative turns the end into 2 + 3 = 5, and From plays from the end back to the value
    // found at the start. With both, the tween runs from 5 to 2 and passes 3.5 half way.
    const Case cases[] = {
        {"absolute", false, false, 2.5f, 3.0f},
        {"relative", true, false, 3.5f, 5.0f},
        {"from", false, true, 2.5f, 2.0f},
        {"from relative", true, true, 3.5f, 2.0f},
    };
    for (const Case& c : cases) {
        value = 2.0f;
        Tween tween = ToValue(3.0f, 0.25f);
        if (c.relative) tween.SetRelative();
        if (c.from) tween.From();
        Frames(1);
        EXPECT_FLOAT_EQ(value, c.afterOneFrame) << c.name;
        Frames(1);
        EXPECT_FLOAT_EQ(value, c.atEnd) << c.name;
    }
}

TEST_F(TweenTest, VectorAndColourValuesEaseEveryChannel) {
    Vector2 v2{0, 0};
    Vector3 v3{1, 1, 1};
    Color color{1, 1, 1, 1};
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -2}, 0.25f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 5, -1}, 0.25f).SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0.5f, 1, 0}, 0.25f).SetEase(Ease::Linear);
    // One of two frames, so each channel is half way, falling ones too: 0 to -2 gives -1, and 1 to
    // 0.5 gives 0.75.
    Frames(1);
    EXPECT_EQ(v2, (Vector2{2, -1}));
    EXPECT_EQ(v3, (Vector3{2, 3, 0}));
    EXPECT_EQ(color, (Color{0.5f, 0.75f, 1, 0.5f}));
}

TEST_F(TweenTest, TweensWithoutAnEaseTakeTheDefaultOfTheMomentTheyAreMade) {
    float a = 0.0f, b = 0.0f;
    EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f);
    Tweens::defaultEase(Ease::Linear);
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f);
    // Put back before any frame runs: b still reaches 0.5, which shows that its tween took Linear
    // when it was made and not when it started. OutQuad at half way gives a its 0.75.
    Tweens::defaultEase(Ease::OutQuad);
    Frames(1);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, KillAndCompleteByTargetOrIdFindOnlyTheirOwnTweens) {
    GameObject* gate = Make("Gate");
    GameObject* key = Make("Key");
    TransformTweens::LocalMoveY(gate->transform(), 3.7f, 1.0f);
    TransformTweens::LocalMoveX(gate->transform(), 1.0f, 1.0f);
    TransformTweens::MoveX(key->transform(), 2.0f, 1.0f);
    ToValue(1.0f, 1.0f).SetId(7);
    Frames(1);
    // These tweens were made on the transform but are found through its GameObject. The result is
    // the number of tweens stopped; the key's tween and the one with id 7 go on.
    EXPECT_EQ(Tweens::Kill(gate), 2);
    EXPECT_FALSE(Tweens::IsTweening(gate));
    EXPECT_TRUE(Tweens::IsTweening(key));
    EXPECT_EQ(Tweens::KillById(8), 0);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::Complete(key), 1);
    EXPECT_FLOAT_EQ(key->transform().position().x, 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST_F(TweenTest, RefusesNullTargetsAndEmptyAccessors) {
    LogCapture capture;
    // A typed null pointer selects the overload that takes a target, which a tween without a
    // target would never reach.
    const Object* none = nullptr;
    Tween a = Tweens::To(none, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Tween b = Tweens::To(std::function<float()>(), [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "target is null"));
    EXPECT_TRUE(capture.HasFragment(LogLevel::Warning, "getter or the setter is empty"));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, EmptyAndEndedHandlesIgnoreEverything) {
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(empty.IsComplete());
    EXPECT_EQ(empty.Duration(), 0.0f);
    // Each setter has to hand back a usable handle even when there is no tween behind it, so that
    // a chain needs no checks.
    empty.SetEase(Ease::OutBack).SetDelay(1).SetLoops(3).OnComplete(Note("never")).Kill(true);
    empty.Pause();
    empty.Play();

    Tween ended = ToValue(1.0f, 0.125f);
    Frames(1);
    ASSERT_TRUE(ended.IsComplete());
    // One frame has ended this tween. SetLoops(-1) must not bring it back as an endless one, and
    // the late callbacks must not be run by Complete.
    ended.OnComplete(Note("late")).OnKill(Note("late")).SetLoops(-1);
    ended.Complete();
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(TweenWithoutSystemTest, MakesEmptyHandlesAndSaysWhatIsMissing) {
    World world;
    LogCapture capture;
    float value = 0.0f;
    // With no system to own the tween, To logs an error and returns an empty handle; chaining
    // OnComplete onto it is harmless, and Complete leaves value at 0.
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnComplete([] {});
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(capture.HasFragment(LogLevel::Error, "no TweenSystem"));
    EXPECT_EQ(Tweens::KillAll(), 0);
}

}  // namespace
