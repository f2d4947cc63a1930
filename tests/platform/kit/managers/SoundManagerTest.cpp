// The sound manager: its two switches persist in the data directory across lifetimes and
// reach every sound, positional ones included; loops stay listed until stopped while
// one-shots clean up after themselves.
#include "platform/kit/managers/SoundManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/LogCapture.h"
#include "platform/kit/managers/KitLevelStage.h"
#include "platform/store/PreferenceStore.h"

using namespace Engine;

namespace {

// A missing file reads as an empty string, so a search in it finds nothing and the test fails with
// a message.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each Stage is one run of the game, and the directory outlives all three. The runs are scoped so
// that one manager is gone before the next reads the file.
TEST(SoundManagerSettings, PersistAcrossTwoLifetimesOfTheManager) {
    KitLevelTest::TempDir dir;
    const auto file = dir.path / "kit-settings.json";
    {
        KitLevelTest::Stage stage(dir.path);
        SoundManager* sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->SfxOn());
        EXPECT_TRUE(sound->MusicOn());
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a change";
        sound->SetSfx(false);
        // Read while the manager is still alive, so a write put off until shutdown would fail
        // here.
        EXPECT_NE(ReadFile(file).find("\"sfx\": false"), std::string::npos) << "written at once: " << ReadFile(file);
        // Off, on, off: the last value must win, whatever was written in between.
        sound->SetMusic(false);
        sound->SetMusic(true);
        sound->SetMusic(false);
    }
    {
        KitLevelTest::Stage stage(dir.path);  // the next run of the game
        SoundManager* sound = SoundManager::Instance();
        EXPECT_FALSE(sound->SfxOn());
        EXPECT_FALSE(sound->MusicOn());
        EXPECT_TRUE(stage.sound.effectsMuted()) << "the read settings reach the sound system";
        EXPECT_TRUE(stage.sound.musicMuted());
        // Changes only one switch; the third run then checks that music is still off, so writing
        // one setting must keep the other.
        sound->SetSfx(true);
    }
    KitLevelTest::Stage stage(dir.path);
    EXPECT_TRUE(SoundManager::Instance()->SfxOn());
    EXPECT_FALSE(SoundManager::Instance()->MusicOn());
}

TEST(SoundManagerSettings, LiveBesideTheOpenStoreByDefault) {
    KitLevelTest::TempDir dir;
    ASSERT_TRUE(PreferenceStore::Shared().Open(dir.path / "prefs.db"));
    // An empty path drops any directory set before and selects the default, the folder of the open
    // store.
    SoundManager::SetSettingsDirectory({});
    EXPECT_EQ(SoundManager::SettingsFile(), dir.path / "kit-settings.json");
    PreferenceStore::Shared().Close();
    EXPECT_TRUE(SoundManager::SettingsFile().empty()) << "no store, no folder: settings in memory only";
}

// Each key is judged by itself. With {"sfx": 0, "music": false} the bad sfx falls back to on,
// while the valid music value is still taken as off.
TEST(SoundManagerSettings, ABrokenFileIsReportedAndReadAsBothOn) {
    struct Case {
        const char* what;
        const char* text;
        bool sfx, music;
        const char* warning;  // nullptr: no warning
    };
    const Case cases[] = {
        {"not JSON", "{ sfx: nope", true, true, "cannot be read"},
        {"not an object", "[false, false]", true, true, "is not an object"},
        {"wrong type", R"({"sfx": 0, "music": false})", true, false, "\"sfx\" is not true or false"},
        {"a key missing", R"({"music": false})", true, false, nullptr},
        {"comments allowed", "// saved by the game\n{\"sfx\": false}", false, true, nullptr},
    };
    for (const Case& c : cases) {
        KitLevelTest::TempDir dir;
        std::ofstream(dir.path / "kit-settings.json") << c.text;
        // Capturing starts before the Stage, so warnings given while the settings are first read
        // are caught.
        LogCapture log;
        KitLevelTest::Stage stage(dir.path);
        SoundManager* sound = SoundManager::Instance();
        EXPECT_EQ(sound->SfxOn(), c.sfx) << c.what;
        EXPECT_EQ(sound->MusicOn(), c.music) << c.what;
        if (c.warning) EXPECT_TRUE(log.HasFragment(LogLevel::Warning, c.warning)) << c.what;
        else EXPECT_FALSE(log.HasFragment(LogLevel::Warning, "sound settings")) << c.what;
    }
}

// The clip lengths matter to the tests: "beep" lasts 0.25 s and "hum" 0.5 s. The listener sits at
// the origin, so a sound's x is its distance.
class SoundManagerPlay : public ::testing::Test {
protected:
    void SetUp() override {
        stage.Clip("beep", 0.25f);
        stage.Clip("hum", 0.5f);
        stage.sound.listenerPosition({0, 0});
        sound = SoundManager::Instance();
    }
    // TempAudio children of the manager.
    int TempAudioCount() {
        int n = 0;
        // A destroyed object can still be listed as a child for a while, so those on their way out
        // are left out of the count.
        for (Transform* t : sound->transform().children()) n += t->gameObject()->name() == "TempAudio" && !t->gameObject()->IsDestroying();
        return n;
    }
    KitLevelTest::Stage stage;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerPlay, EffectsOffMutesPlainAndPositionalSoundsWithoutStoppingThem) {
    const int plain = sound->PlaySound("beep", {0, 0, 0}, true, 1.0f);
    // Volume falls evenly to zero at the maximum distance: 1 - 5 / 10 = 0.5 here, while the one at
    // 12 lies beyond 10 and is silent.
    const int near = sound->PlayPositional("hum", {5, 0, 0}, 10.0f, true, 1.0f);
    const int far = sound->PlayPositional("hum", {12, 0, 0}, 10.0f, true, 1.0f);
    ASSERT_NE(plain, 0);
    ASSERT_NE(near, 0);
    stage.Frame();
    EXPECT_NEAR(sound->Gain(plain), 1.0f, 1e-3f);
    EXPECT_NEAR(sound->Gain(near), 0.5f, 0.02f) << "linear fall-off: half way to the maximum distance";
    EXPECT_NEAR(sound->Gain(far), 0.0f, 1e-4f) << "silent beyond the maximum distance";

    sound->SetSfx(false);
    stage.Frame();
    EXPECT_EQ(sound->Gain(plain), 0.0f);
    EXPECT_EQ(sound->Gain(near), 0.0f);
    EXPECT_TRUE(sound->IsPlaying(near)) << "muted, not stopped";

    // A sound started while effects are off is silent too.
    const int later = sound->PlayPositional("beep", {1, 0, 0}, 10.0f, false, 1.0f);
    stage.Frame();
    EXPECT_EQ(sound->Gain(later), 0.0f);

    sound->SetSfx(true);
    stage.Frame();
    // The gain returns to its distance value of 0.5, not to full volume, so unmuting keeps the
    // fall-off.
    EXPECT_NEAR(sound->Gain(near), 0.5f, 0.02f) << "a loop is heard again";
}

TEST_F(SoundManagerPlay, MusicOffMutesTheMusicAndTheSamePieceCarriesOn) {
    stage.Clip("theme", 2.0f);
    sound->PlayMusic("theme");
    const SoundHandle first = stage.sound.music();
    ASSERT_TRUE(first.IsPlaying());
    stage.Frame();
    sound->PlayMusic("theme");  // a level load asking for the same piece
    // Equal handles show that the piece was not restarted, which would have given a new sound.
    EXPECT_TRUE(stage.sound.music() == first);
    sound->SetMusic(false);
    stage.Frame();
    EXPECT_EQ(stage.sound.music().gain(), 0.0f);
    EXPECT_TRUE(stage.sound.music().IsPlaying());
    // An empty name stops the music, unlike SetMusic(false), which only silences it.
    sound->PlayMusic("");
    EXPECT_FALSE(stage.sound.music().IsPlaying());
}

// Four sounds cover each pairing of positional or plain with loop or one-shot. Only positional
// ones get a TempAudio child, and only loops are listed, in the order they were started.
TEST_F(SoundManagerPlay, LoopsStayListedUntilStoppedOneShotsCleanUp) {
    const int once = sound->PlayPositional("beep", {1, 0, 0}, 10.0f, false, 1.0f);
    const int loopA = sound->PlayPositional("hum", {1, 0, 0}, 10.0f, true, 0.8f);
    const int loopB = sound->PlaySound("hum", {0, 0, 0}, true, 0.8f);
    const int plainOnce = sound->PlaySound("beep", {0, 0, 0});
    stage.world->Commit();
    EXPECT_EQ(TempAudioCount(), 2) << "positional sounds are TempAudio children of the manager";
    EXPECT_EQ(sound->LoopingSounds(), (std::vector<int>{loopA, loopB}));

    // Four times the length of "beep", so both one-shots are over; "hum" would have ended too if
    // it did not loop.
    stage.Run(1.0f);
    EXPECT_FALSE(sound->IsPlaying(once));
    EXPECT_FALSE(sound->IsPlaying(plainOnce));
    EXPECT_EQ(TempAudioCount(), 1) << "the one-shot removed itself";
    EXPECT_EQ(sound->LoopingSounds(), (std::vector<int>{loopA, loopB}));

    sound->StopLoopingSound(loopA);
    stage.Frame();
    stage.Frame();
    EXPECT_EQ(TempAudioCount(), 0);
    // Stopping one loop takes only that handle off the list; the other plays on.
    EXPECT_EQ(sound->LoopingSounds(), (std::vector<int>{loopB}));
    sound->StopAllLoopingSounds();
    EXPECT_TRUE(sound->LoopingSounds().empty());
    EXPECT_FALSE(sound->IsPlaying(loopB));
    sound->StopLoopingSound(loopB);  // twice, and unknown handles: nothing happens
    sound->StopLoopingSound(12345);

    // 0 is the handle for a sound that could not be started, so real handles are never 0.
    EXPECT_EQ(sound->PlaySound("no such sound", {0, 0, 0}), 0);
    EXPECT_EQ(sound->PlayPositional("", {0, 0, 0}, 5.0f, true, 1.0f), 0);
}

// A scene may bring its own SoundManager. The existing one stays, the copy hands over its music
// and removes only its component, so whatever else sits on that object survives.
TEST_F(SoundManagerPlay, OneInstanceKeptAcrossSceneLoadsAndSceneCopiesHandOver) {
    ASSERT_EQ(SoundManager::Instance(), sound);
    stage.world->Commit();
    std::string error;
    ASSERT_TRUE(stage.world->LoadSceneNow("Level 1", 2, [](World& w, std::string&) {
        auto* copy = w.CreateGameObject("Managers")->AddComponent<SoundManager>();
        // Set after AddComponent has returned, so the hand-over has to come later than the copy's
        // creation to see this name.
        copy->startMusic = "hum";
        return true;
    }, &error)) << error;
    EXPECT_EQ(SoundManager::Instance(), sound) << "the process-wide one survived the load";
    EXPECT_EQ(stage.world->FindObjectsOfType<SoundManager>().size(), 1u) << "the scene's copy removed itself";
    EXPECT_NE(stage.world->Find("Managers"), nullptr) << "but not its object";
    ASSERT_TRUE(stage.sound.music().IsPlaying());
    EXPECT_EQ(stage.sound.music().clip()->name(), "hum") << "the copy's music plays";
}

}  // namespace
