// Fades in real time, by channel, and what they do to pointers.
#include "platform/ui/ScreenFader.h"

#include <gtest/gtest.h>

#include "UiStage.h"
#include "platform/engine/Time.h"

using namespace Engine;
using UiTest::Stage;

namespace {

// A stage with one clear fader on channel 0, committed so that a test can fade it straight away.
struct FaderStage {
    Stage stage;
    ScreenFader* fader = nullptr;
    FaderStage() {
        fader = ScreenFader::Create(stage.world, 0);
        stage.world.Commit();
    }
};

TEST(ScreenFader, CoverRunsInRealTimeWhileTheGameIsPaused) {
    FaderStage s;
    // With game time stopped, alpha can only move if the fade counts real time.
    Time::timeScale(0.0f);
    int done = 0;
    s.fader->Cover(0.5f, Ease::Linear, [&] { ++done; });
    for (int i = 0; i < 2; ++i) s.stage.world.Frame(0.1);
    EXPECT_NEAR(s.fader->alpha(), 0.4f, 1e-4f) << "0.2 s of 0.5 s, linear";
    EXPECT_EQ(done, 0);
    // Three more frames bring the total to 0.5 s, the whole duration, so the fade ends and its
    // callback runs here.
    for (int i = 0; i < 3; ++i) s.stage.world.Frame(0.1);
    EXPECT_FLOAT_EQ(s.fader->alpha(), 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.fader->isFading());
    s.stage.world.Frame(0.1);
    EXPECT_EQ(done, 1) << "the callback runs once";
    auto* img = s.fader->GetComponent<UIImage>();
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
    EXPECT_EQ(img->color.r, 0.0f) << "black by default";
}

TEST(ScreenFader, EasesAndRevealsFromWhereItIs) {
    FaderStage s;
    s.fader->SetAlpha(1.0f);
    s.fader->Reveal(1.0f, Ease::InQuad);
    for (int i = 0; i < 5; ++i) s.stage.world.Frame(0.1);
    // InQuad squares the time: 0.5 × 0.5 = 0.25 of the way from 1 down to 0.
    EXPECT_NEAR(s.fader->alpha(), 1.0f - 0.25f, 1e-4f) << "InQuad at half time is a quarter of the way";
    // A new request mid-way starts from the current alpha, and drops the old callback.
    int oldDone = 0, newDone = 0;
    s.fader->Cover(0.2f, Ease::Linear, [&] { ++oldDone; });
    s.stage.world.Frame(0.1);
    // The cover starts at 0.75 and has 0.25 to go; after 0.1 s of 0.2 s it has done half of that,
    // giving 0.875.
    EXPECT_NEAR(s.fader->alpha(), 0.75f + 0.25f * 0.5f, 1e-4f);
    s.fader->Reveal(0.0f, Ease::Linear, [&] { ++newDone; });
    EXPECT_EQ(s.fader->alpha(), 0.0f) << "no duration: at once";
    EXPECT_EQ(newDone, 1);
    // The dropped cover had 0.1 s left, so 0.3 s would be enough for its callback to run if it
    // were still held.
    s.stage.world.Frame(0.3);
    EXPECT_EQ(oldDone, 0);
}

TEST(ScreenFader, ChannelsMoveOnlyTheirOwnFaders) {
    FaderStage s;
    ScreenFader* other = ScreenFader::Create(s.stage.world, 7);
    s.stage.world.Commit();
    int done = 0;
    EXPECT_TRUE(ScreenFader::CoverChannel(7, 0.2f, Ease::Linear, [&] { ++done; }));
    // No fader is on channel 3, and the false result tells the caller that nothing will fade.
    EXPECT_FALSE(ScreenFader::CoverChannel(3, 0.2f));
    for (int i = 0; i < 3; ++i) s.stage.world.Frame(0.1);
    EXPECT_EQ(other->alpha(), 1.0f);
    EXPECT_EQ(s.fader->alpha(), 0.0f);
    EXPECT_EQ(done, 1);
}

TEST(ScreenFader, AVisibleFadeSwallowsPointers) {
    FaderStage s;
    int clicks = 0;
    s.stage.ButtonBox("Start", nullptr, {0, 0}, {300, 120}, &clicks);
    s.stage.world.Commit();
    s.stage.Frame();
    s.stage.PastTapGuard();
    std::string error;
    EXPECT_TRUE(s.stage.ui->Click("/Canvas/Start", error)) << "a clear fader lets clicks through: " << error;
    // A partly clear fade blocks as well: the rule is whether it shows, not whether it hides the
    // button.
    s.fader->SetAlpha(0.3f);
    EXPECT_FALSE(s.stage.ui->Click("/Canvas/Start", error));
    EXPECT_NE(error.find("covered by /ScreenFader 0/Fade"), std::string::npos) << error;
    // The single click is the one made while the fader was clear.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
