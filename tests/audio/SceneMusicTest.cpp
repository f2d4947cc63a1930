// The scene's music: the piece a scene plays, and what happens to the music channel when
// the next scene's piece is the same one or another.
#include "audio/SceneMusic.h"

#include <gtest/gtest.h>

#include "audio/AudioStage.h"

using namespace Utilities::Components;
using AudioTest::AudioStage;

namespace {

TEST(SceneMusic, PicksThePieceByTheLevelNumber) {
    SceneMusic m;
    m.music = "Home";
    m.levelMoods = {"Play", "Deep"};
    m.levelsPerMood = 5;
    const std::pair<const char*, const char*> cases[] = {
        {"Main", "Home"},     {"Splash", "Home"},   {"Level 1", "Play"}, {"Level 5", "Play"},
        {"Level 6", "Deep"},  {"Level 11", "Play"}, {"Level 0", "Home"}, {"Levels", "Home"},
    };
    for (auto [scene, piece] : cases) EXPECT_EQ(m.PieceFor(scene), piece) << scene;
    m.levelMoods.clear();
    EXPECT_EQ(m.PieceFor("Level 3"), "Home");
}

struct SceneMusicStage : AudioStage {
    SceneMusicStage() {
        home = Record("Home", 8.0f, 0, true);
        play = Record("Play", 8.0f, 0, true);
        Manager();
    }
    // A scene's music object starting (the active scene is the stage's own, not a level:
    // `music` names the piece).
    void StartScene(const std::string& piece) {
        auto* m = world->CreateGameObject("Music " + piece)->AddComponent<SceneMusic>();
        m->music = piece;
        Frame();
    }
    Engine::AudioClipPtr home, play;
};

TEST(SceneMusic, TheSamePieceCarriesOnAndAnotherFadesInAfterTheOldFadesOut) {
    SceneMusicStage stage;
    stage.StartScene("Home");
    stage.Run(3.1f);
    const Engine::SoundHandle first = stage.sound.music();
    ASSERT_EQ(first.clip(), stage.home);
    EXPECT_FLOAT_EQ(stage.MusicGain(), 1.0f) << "faded in";

    stage.StartScene("home");  // the next scene plays the same piece
    stage.Run(0.5f);
    EXPECT_TRUE(stage.sound.music() == first) << "not started twice";
    EXPECT_GT(first.elapsed(), 3.4f);
    EXPECT_FLOAT_EQ(stage.MusicGain(), 1.0f);

    stage.manager->SetMusicVolume(0.3f, 0.0f);  // as a fade cut short by the last scene's end
    stage.StartScene("Home");
    stage.Run(1.1f);
    EXPECT_TRUE(stage.sound.music() == first);
    EXPECT_FLOAT_EQ(stage.MusicGain(), 1.0f) << "back up to full";

    stage.StartScene("Play");
    stage.Run(0.5f);
    EXPECT_EQ(stage.sound.music().clip(), stage.home) << "the old piece fades out first";
    EXPECT_NEAR(stage.MusicGain(), 0.5f, 0.05f);
    stage.Run(0.6f);
    EXPECT_EQ(stage.sound.music().clip(), stage.play);
    EXPECT_LT(stage.MusicGain(), 0.1f) << "and the new one fades in";
    stage.Run(3.0f);
    EXPECT_FLOAT_EQ(stage.MusicGain(), 1.0f);
}

TEST(SceneMusic, WithMusicOffThePieceWaitsForTheSwitch) {
    SceneMusicStage stage;
    Engine::SoundManager::Instance()->SetMusic(false);
    stage.StartScene("Play");
    stage.Run(1.0f);
    EXPECT_FALSE(stage.sound.music().IsPlaying());
    Engine::SoundManager::Instance()->SetMusic(true);
    stage.Frame();
    EXPECT_EQ(stage.sound.music().clip(), stage.play);
    EXPECT_GT(stage.MusicGain(), 0.0f);
}

}  // namespace
