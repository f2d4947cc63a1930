/*
 * Drives an AnimationPlayer through world frames and checks what it writes to a small object tree,
 * when clips end and what it reports. A test adds clips to the player, starts one with Play or
 * PlayQueued, and steps time with fixed frame lengths, so positions and frame numbers can be
 * worked out by hand. The moving clips run at 10 units a second, which lets Icon's x show how much
 * of a clip has played. Results are read from properties, callbacks or the log.
 */
#include "platform/anim/AnimationPlayer.h"

#include <gtest/gtest.h>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

using Keys = std::vector<AnimationCurve::Keyframe>;

std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, WrapMode wrap = WrapMode::Once) {
    return std::make_shared<AnimationClip>(name, length, wrap);
}

int CountFragment(const LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// Root (player) > Panel > Icon.
class AnimationPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.CreateGameObject("Root");
        panel = world.CreateGameObject("Panel", &root->transform());
        icon = world.CreateGameObject("Icon", &panel->transform());
        player = root->AddComponent<AnimationPlayer>();
        world.Commit();
    }
    // A clip moving Icon's local x from `from` to `from + 10 * length` (10 units a second).
    std::shared_ptr<AnimationClip> Slide(const std::string& name, float length, float from) {
        auto clip = MakeClip(name, length);
        clip->AddCurve("Panel/Icon", "localPosition.x",
                       AnimationCurve(Keys{{0.0f, from}, {length, from + 10.0f * length}}, CurveInterpolation::Linear));
        // The player and the caller share the clip, so curves a test adds to it after this call,
        // but before Play, are played as well.
        player->AddClip(clip);
        return clip;
    }
    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) world.Frame(seconds);
    }
    float IconX() const { return icon->transform().localPosition().x; }

    World world;
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* icon = nullptr;
    AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, DrivesCurvesOnAChildPathAndOnItsOwnObject) {
    auto clip = Slide("Move", 1.0f, 0.0f);
    clip->AddCurve("", "localRotation", AnimationCurve(Keys{{0.0f, 0.0f}, {1.0f, 90.0f}}, CurveInterpolation::Linear));
    std::vector<std::string> ended;
    player->onClipEnd = [&](const std::string& name) { ended.push_back(name); };
    // Puts Icon away from the first key, so that x = 0 after Play must come from the clip; y = 2
    // has no curve and must survive.
    icon->transform().localPosition({-5.0f, 2.0f});

    ASSERT_TRUE(player->Play("Move"));
    EXPECT_FLOAT_EQ(IconX(), 0.0f) << "the first pose is written at once";
    Frames(5, 0.1);
    EXPECT_NEAR(IconX(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(icon->transform().localPosition().y, 2.0f) << "one axis only";
    EXPECT_NEAR(root->transform().localRotation(), 45.0f, 1e-3f);
    EXPECT_TRUE(player->IsPlaying("Move"));
    Frames(6, 0.1);
    EXPECT_FLOAT_EQ(IconX(), 10.0f) << "a Once clip ends on its last pose";
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ended, std::vector<std::string>{"Move"});
}

TEST_F(AnimationPlayerTest, QueuedClipsStartInOrderTheFrameTheOneBeforeEnds) {
    Slide("A", 0.3f, 0.0f);
    Slide("B", 0.3f, 10.0f);
    Slide("C", 0.2f, 20.0f);
    std::vector<std::string> ends;
    // Records the frame as well as the name. The expected numbers hold only if counting starts
    // anew with each test's world.
    player->onClipEnd = [&](const std::string& name) { ends.push_back(name + "@" + std::to_string(Time::frameCount())); };
    ASSERT_TRUE(player->PlayQueued("A")) << "nothing plays: starts at once";
    ASSERT_TRUE(player->PlayQueued("B"));
    ASSERT_TRUE(player->PlayQueued("C"));
    EXPECT_TRUE(player->IsPlaying("A"));
    EXPECT_FALSE(player->IsPlaying("B")) << "a queued clip is not running yet";
    EXPECT_EQ(player->queuedCount(), 2u);

    std::vector<std::string> running;
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        world.Frame(0.1);
        running.push_back(player->currentClip());
        xs.push_back(IconX());
    }
    // Entry i is the state after frame i + 1. A fills frames 1 to 3 and B takes over within frame
    // 3; B ends in frame 6 and C, 0.2 s long, in frame 8, where no clip is left and the name is
    // empty.
    EXPECT_EQ(running, (std::vector<std::string>{"A", "A", "B", "B", "B", "C", "C", ""}));
    EXPECT_EQ(ends, (std::vector<std::string>{"A@3", "B@6", "C@8"}));
    EXPECT_NEAR(xs[2], 10.0f, 1e-4f) << "B's first pose is written in the frame A ended";
    EXPECT_NEAR(xs[7], 22.0f, 1e-4f) << "the last clip ends on its last pose";
}

TEST_F(AnimationPlayerTest, TimeLeftOverAtTheEndOfAClipGoesToTheNextOne) {
    Slide("A", 0.3f, 0.0f);
    Slide("B", 1.0f, 100.0f);
    player->PlayQueued("A");
    player->PlayQueued("B");
    Frames(2, 0.25);  // A ends 0.2 s into the second frame
    EXPECT_TRUE(player->IsPlaying("B"));
    // Two frames make 0.5 s, 0.3 of which A uses; B gets the other 0.2 s and so stands at 100 + 10
    // * 0.2 = 102.
    EXPECT_NEAR(player->time(), 0.2f, 1e-5f);
    EXPECT_NEAR(IconX(), 102.0f, 1e-4f);
}

TEST_F(AnimationPlayerTest, IgnoreTimeScaleKeepsPlayingWhileTheGameIsPaused) {
    // Curve paths are relative to the player's object, so a second tree with the same child names
    // can play the same clip.
    GameObject* other = world.CreateGameObject("Other");
    GameObject* otherPanel = world.CreateGameObject("Panel", &other->transform());
    world.CreateGameObject("Icon", &otherPanel->transform());
    auto* scaled = other->AddComponent<AnimationPlayer>();
    world.Commit();
    auto clip = Slide("Move", 1.0f, 0.0f);
    scaled->AddClip(clip);
    player->ignoreTimeScale = true;
    player->Play("Move");
    scaled->Play("Move");

    // The time scale is global; setting it back to 1 below both restarts the scaled player and
    // leaves later tests at normal speed.
    Time::timeScale(0.0f);
    Frames(5, 0.1);
    EXPECT_NEAR(player->time(), 0.5f, 1e-5f) << "real time";
    EXPECT_NEAR(IconX(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scaled->time(), 0.0f) << "game time stands still";
    Time::timeScale(1.0f);
    Frames(1, 0.1);
    EXPECT_NEAR(scaled->time(), 0.1f, 1e-5f);
}

TEST_F(AnimationPlayerTest, TheActiveFlagStepsAndReachesInactiveTargets) {
    auto clip = MakeClip("Blink", 1.0f);
    clip->AddCurve("Panel", "active",
                   AnimationCurve(Keys{{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}, CurveInterpolation::Linear));
    clip->AddCurve("Panel/Icon", "localScale.y", AnimationCurve(Keys{{0.0f, 1.0f}, {1.0f, 3.0f}}, CurveInterpolation::Linear));
    player->AddClip(clip);
    player->Play("Blink");
    // At 0.4 s a linear reading would be 0.2; stepping holds the first key's 1 until the next key
    // at 0.5 s. The player sits on Root, so switching Panel off does not stop it, and at 0.8 s the
    // scale is 1 + 2 * 0.8 = 2.6.
    Frames(4, 0.1);
    EXPECT_TRUE(panel->activeSelf()) << "no halfway value for a flag (a Linear curve still steps)";
    Frames(2, 0.1);
    EXPECT_FALSE(panel->activeSelf());
    Frames(2, 0.1);
    EXPECT_NEAR(icon->transform().localScale().y, 2.6f, 1e-4f) << "a child under an inactive object is still animated";
    Frames(3, 0.1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(AnimationPlayerTest, UnknownPropertiesAndMissingTargetsAreLoggedOnceAndSkipped) {
    auto clip = Slide("Mixed", 1.0f, 0.0f);
    clip->AddCurve("", "Nope.value", AnimationCurve(Keys{{0.0f, 1.0f}}, CurveInterpolation::Linear));
    clip->AddCurve("Missing/Child", "localScale.x", AnimationCurve(Keys{{0.0f, 1.0f}}, CurveInterpolation::Linear));
    LogCapture log;
    player->Play("Mixed");
    Frames(2, 0.1);
    // The second Play starts from 0 again, hence x = 2 at the end, and must not repeat either
    // message.
    player->Play("Mixed");
    Frames(2, 0.1);
    EXPECT_EQ(CountFragment(log, "AnimationPlayer on /Root: clip \"Mixed\": unknown property \"Nope.value\""), 1);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "unknown property \"Nope.value\""));
    EXPECT_EQ(CountFragment(log, "no object \"Missing/Child\""), 1);
    EXPECT_NEAR(IconX(), 2.0f, 1e-4f) << "the other curves still play";
}

TEST_F(AnimationPlayerTest, PlayStopsTheOthersAndDropsTheQueueStopKeepsThePose) {
    Slide("A", 1.0f, 0.0f);
    Slide("B", 1.0f, 50.0f);
    LogCapture log;
    EXPECT_FALSE(player->Play("Nope"));
    EXPECT_FALSE(player->PlayQueued("Nope"));
    EXPECT_EQ(CountFragment(log, "no clip \"Nope\""), 1);

    player->Play("A");
    player->PlayQueued("B");
    // The name has to be checked before anything is stopped, so that A and its queue survive.
    EXPECT_FALSE(player->Play("Nope")) << "an unknown name changes nothing";
    EXPECT_TRUE(player->IsPlaying("A"));
    EXPECT_EQ(player->queuedCount(), 1u);

    Frames(3, 0.1);
    player->Play("A");
    EXPECT_EQ(player->queuedCount(), 0u);
    EXPECT_FLOAT_EQ(player->time(), 0.0f) << "Play restarts from 0";
    Frames(4, 0.1);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    Frames(3, 0.1);
    EXPECT_NEAR(IconX(), 4.0f, 1e-4f) << "stopping leaves the properties where they are";
    player->Sample();  // nothing plays: no effect
    EXPECT_NEAR(IconX(), 4.0f, 1e-4f);
}

TEST_F(AnimationPlayerTest, ACallbackMayPlayAgain) {
    Slide("A", 0.2f, 0.0f);
    Slide("B", 0.2f, 50.0f);
    int ends = 0;
    player->onClipEnd = [&](const std::string& name) {
        // Runs while the player is still handling the end of A. Ends 1 and 2 start A again; end 3
        // does not, and the queue is empty since the first Play dropped B. So x stays at 2, A's
        // last pose, not at 50 or more.
        if (++ends < 3) player->Play(name);  // restarts A, dropping B
    };
    player->Play("A");
    player->PlayQueued("B");
    Frames(10, 0.1);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(IconX(), 2.0f, 1e-4f) << "B never ran";
}

TEST_F(AnimationPlayerTest, EventsFireInOrderForEachWrapMode) {
    struct Case {
        WrapMode wrap;
        std::vector<std::pair<float, std::string>> events;
        int frames;  // of 0.1 s
        std::vector<std::string> expected;
    };
    // The Once case adds its events out of order; they fire by time, and one at the very end still
    // comes before the clip's end is reported. Loop in 2.5 s passes 0 and 0.5 three times each.
    // PingPong meets 1.0 once at the turn and next at 3.0, after the last frame. ClampForever does
    // not fire again while it holds.
    const Case cases[] = {
        {WrapMode::Once, {{1.0f, "end"}, {0.0f, "start"}}, 12, {"start", "end", "#ended"}},
        {WrapMode::Loop, {{0.0f, "s"}, {0.5f, "m"}}, 25, {"s", "m", "s", "m", "s", "m"}},
        {WrapMode::PingPong, {{0.25f, "q"}, {1.0f, "top"}}, 26, {"q", "top", "q", "q"}},  // 0.25, 1, 1.75, 2.25
        {WrapMode::ClampForever, {{0.5f, "m"}}, 30, {"m"}},
    };
    for (const Case& c : cases) {
        auto clip = MakeClip("Ev", 1.0f, c.wrap);
        for (auto& [t, name] : c.events) clip->AddEvent(t, name);
        // The name is the same in each case, so this clip has to replace the one added before it.
        player->AddClip(clip);
        std::vector<std::string> seen;
        player->onEvent = [&](const std::string& clipName, const std::string& event) {
            EXPECT_EQ(clipName, "Ev");
            seen.push_back(event);
        };
        player->onClipEnd = [&](const std::string&) { seen.push_back("#ended"); };
        player->Play("Ev");
        Frames(c.frames, 0.1);
        EXPECT_EQ(seen, c.expected) << WrapModeName(c.wrap);
        // The callbacks write to this case's seen, which is gone after this iteration, so nothing
        // may still be playing then.
        player->Stop();
    }
}

}  // namespace
