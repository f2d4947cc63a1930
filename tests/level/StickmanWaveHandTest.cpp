// The gate and win poses: waving in an open exit, the win taking over, the effects.
#include "level/StickmanWaveHand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "StickmanStage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

using namespace StickmanTest;

namespace {

// A stickman on the ground with the three wave-hand parameters, its effects made from
// two prefabs of an asset folder of the test's own.
struct WaveGateStage : StickmanStage {
    // The process id keeps test runs that go on at the same time out of each other's folders,
    // which matters because the destructor deletes the whole folder.
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("stickduo-wavehand-" + std::to_string(::getpid()));
    ComponentRegistry registry;
    // Declared after the folder path and the registry, so it is destroyed before them.
    std::unique_ptr<SceneLoader> loader;
    Stick hero;

    WaveGateStage() {
        std::filesystem::create_directories(assets / "prefabs");
        // Each stream is a temporary that closes at the end of its statement, so the prefab is
        // complete on disk before it can be loaded. The rotation of 45 is there to be overridden:
        // the first test expects the effect to appear at 0.
        std::ofstream(assets / "prefabs" / "Sparkle.json") << R"({"name": "Sparkle", "rotation": 45})";
        std::ofstream(assets / "prefabs" / "Puff.json") << R"({"name": "Puff"})";
        loader = std::make_unique<SceneLoader>(registry, assets);
        SceneManager::Install({}, loader.get());
        Ground();
        hero = Stickman("Hero", {1.5f, 0.0f}, CharacterType::Player, 0,
                        ControllerWith(R"([{"name": "WaveHand", "type": "Bool"}, {"name": "Win", "type": "Bool"},
                                           {"name": "WinIndex", "type": "Int", "default": -1}])"));
        hero.object->transform().position({1.5f, 1.0f, 0.3f});
        hero.wave->entryEffect = "Sparkle";
        hero.wave->exitEffect = "Puff";
        Frames(3);
    }
    ~WaveGateStage() {
        // Uninstalled first, while the loader still exists, so the scene manager is not left with
        // a pointer to a destroyed one.
        SceneManager::Uninstall();
        std::error_code ignored;
        // The overload with an error code does not throw when a file cannot be removed; an
        // exception leaving a destructor would end the whole test run.
        std::filesystem::remove_all(assets, ignored);
    }
    // Reads the animator and not the movement state. The state changes at once, but the tests run
    // frames before they expect the animator to follow.
    bool Waving() const { return hero.animator->GetBool("WaveHand"); }
    bool Winning() const { return hero.animator->GetBool("Win"); }
};

}  // namespace

TEST(StickmanWaveHand, TheOpenExitWavesAndTheClosedOneStops) {
    WaveGateStage s;
    s.hero.wave->OpenedGate();
    EXPECT_TRUE(s.hero.wave->InGate);
    EXPECT_EQ(s.hero.state(), MovementState::WaveHand);
    s.Frames(2);
    EXPECT_TRUE(s.Waving());
    GameObject* sparkle = s.world.Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FLOAT_EQ(sparkle->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(sparkle->transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(sparkle->transform().rotation(), 0.0f) << "no rotation";

    // A walk or a landing does not end the wave while the stickman stands in the exit.
    s.hero.stickman->movementState.ChangeState(MovementState::Idle);
    s.Frames(1);
    EXPECT_EQ(s.hero.state(), MovementState::WaveHand);

    s.hero.wave->ClosedGate();
    EXPECT_FALSE(s.hero.wave->InGate);
    // Closing ends the wave without waiting for a frame; the two frames after it are for the
    // animator.
    EXPECT_EQ(s.hero.state(), MovementState::Idle);
    s.Frames(2);
    EXPECT_FALSE(s.Waving());
    EXPECT_NE(s.world.Find("Puff"), nullptr);
}

TEST(StickmanWaveHand, AWinInTheExitTakesOverFromTheWave) {
    WaveGateStage s;
    FeedbackPlayer* win = s.world.CreateGameObject("WinFeedback")->AddComponent<FeedbackPlayer>();
    Feedback punch;
    punch.kind = FeedbackKind::ScalePunch;
    punch.target = s.hero.model;
    punch.duration = 0.5f;
    win->feedbacks = {punch};
    s.hero.wave->winFeedback = win;
    s.Frames(1);

    s.hero.wave->OpenedGate();
    s.Frames(2);
    s.hero.wave->Win();
    EXPECT_TRUE(win->isPlaying());
    s.Frames(10);  // the wave's step runs every frame while InGate
    // InGate stays true after the win, so the wave's step keeps running and must itself give way
    // to the Win state. Otherwise the hand would go up again in the middle of the pose.
    EXPECT_TRUE(s.hero.wave->InGate);
    EXPECT_EQ(s.hero.state(), MovementState::Win);
    EXPECT_TRUE(s.Winning());
    EXPECT_FALSE(s.Waving());
    EXPECT_EQ(s.hero.animator->GetInteger("WinIndex"), s.hero.wave->winIndex);

    // A direct call must give way too, not just the step that runs with the frames.
    s.hero.wave->WaveHand();
    EXPECT_EQ(s.hero.state(), MovementState::Win);
}

TEST(StickmanWaveHand, EveryWinPicksOneOfTheSixPoses) {
    WaveGateStage s;
    Random::InitState(11);
    std::set<int> seen;
    // With six poses and 200 draws, the chance of missing one is negligible, and the fixed seed
    // makes the result repeatable. The exact set also rules out an index below 0 or above 5.
    for (int i = 0; i < 200; ++i) {
        s.hero.wave->Win();
        seen.insert(s.hero.wave->winIndex);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(StickmanWaveHand, DeathLeavesTheExitAndAResetLowersTheHand) {
    WaveGateStage s;
    s.hero.wave->OpenedGate();
    s.Frames(2);
    ASSERT_TRUE(s.Waving());
    s.hero.health->Kill();
    // Checked before a frame runs: the death itself must clear InGate, or the wave's step could
    // raise the hand of a dead stickman.
    EXPECT_FALSE(s.hero.wave->InGate);

    // Raised again by hand, so that the check below depends on ResetAbility alone and not on what
    // the death has already done.
    s.hero.animator->SetBool("WaveHand", true);
    s.hero.wave->ResetAbility();
    EXPECT_FALSE(s.Waving());
}

TEST(StickmanWaveHand, EffectsAreOptionalAndABrokenOneIsReported) {
    WaveGateStage s;
    s.hero.wave->entryEffect = "";
    s.hero.wave->exitEffect = "NoSuchEffect";
    // Counted after the stage is complete, so an object left behind by either effect would change
    // the number.
    size_t before = s.world.ObjectCount();
    LogCapture log;
    s.hero.wave->OpenedGate();
    s.hero.wave->ClosedGate();
    s.Frames(1);
    EXPECT_EQ(s.world.ObjectCount(), before);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "\"NoSuchEffect\""));
    // The failed effect is reported but does not cut the closing short: the stickman still goes
    // back to Idle.
    EXPECT_EQ(s.hero.state(), MovementState::Idle);
}
