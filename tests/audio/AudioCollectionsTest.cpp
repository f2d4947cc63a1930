// The two clip collections read from their data files, the lookups the managers play
// by, and the two random-clip components that scene events call.
#include "audio/AudioCollection.h"
#include "audio/HybirdAudioCollection.h"

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/AudioSFX.h"
#include "audio/AudioStage.h"
#include "audio/HybirdAudioSFX.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/TextAsset.h"

using namespace Utilities::Components;
using AudioTest::AudioStage;

namespace {

// A lookup by name or id gives back a position together with a pointer to the record, while a
// lookup by position gives the pointer alone. The last argument picks the list: true for music,
// false for effects. The two effects share an id, and their names differ only in case, so the test
// fixes that the earlier record wins.
TEST(HybirdAudioCollection, LooksUpByNameIgnoringCaseByIdAndByPosition) {
    const auto c = HybirdAudioCollection::FromText(R"({
        "SFXClips": [{"fileName": "Jump", "id": 7, "limitNumber": 2, "clip": "jump"},
                     {"fileName": "jump", "id": 7, "clip": "land"}],
        "musicClips": [{"fileName": "Home", "id": 3, "clip": "music"}] })", "test.json");
    ASSERT_EQ(c.SFXClips.size(), 2u);
    EXPECT_EQ(c.GetClip("JUMP", false).index, 0) << "the first of two equal names";
    EXPECT_EQ(c.GetClip("Jump", false).clip->limitNumber, 2);
    EXPECT_EQ(c.SFXClips[1].limitNumber, 0) << "no limit by default";
    EXPECT_EQ(c.GetClipById(7, false).index, 0);
    EXPECT_EQ(c.GetClip("Home", false).index, -1) << "music is another list";
    EXPECT_EQ(c.GetClip("home", true).index, 0);
    // The one music record has id 3, so id 4 is a miss, and the pointer must be null.
    EXPECT_EQ(c.GetClipById(4, true).clip, nullptr);
    EXPECT_EQ(c.GetClipByIndex(1, false)->clip, "land");
    EXPECT_EQ(c.GetClipByIndex(-1, false), nullptr);
    // With two effects the valid positions are 0 and 1. Position 2 is one past the end and must
    // give null, as -1 does.
    EXPECT_EQ(c.GetClipByIndex(2, false), nullptr);
}

// Reading never stops the caller: each faulty text still yields a collection, holding whatever
// could be kept, and the fault shows only in the log.
TEST(AudioCollections, AFaultInTheDataIsReportedWithTheFileAndTheRecord) {
    struct Case {
        const char* text;
        const char* logged;
        // How many effect records survive the fault.
        size_t kept;
    };
    // A fault in the file or in the list itself leaves nothing, but a faulty record costs only
    // itself: with id "one" in the first record, "b" is still kept, so the count is 1.
    const Case cases[] = {
        {"{ nope", "bad.json: not valid JSON", 0},
        {"[1]", "bad.json: expected an object", 0},
        {R"({"SFXClips": {"fileName": "a"}})", "\"SFXClips\" must be a list", 0},
        {R"({"SFXClips": [{"fileName": "a", "id": "one"}, {"fileName": "b"}]})", "bad.json: SFXClips[0]", 1},
        {R"({"SFXClips": [3, {"fileName": "b"}]})", "SFXClips[0] is not a clip record", 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy this
        // check.
        Engine::LogCapture log;
        const auto collection = HybirdAudioCollection::FromText(c.text, "bad.json");
        EXPECT_EQ(collection.SFXClips.size(), c.kept) << c.text;
        EXPECT_TRUE(log.HasFragment(c.logged)) << c.text;
    }
    Engine::LogCapture log;
    const auto plain = AudioCollection::FromText(R"({"sfxClips": ["a", 2, "c"]})", "plain.json");
    // Plain clips are found by position. Dropping the bad slot would move "c" from 2 to 1 and make
    // every later index play the wrong sound.
    EXPECT_EQ(plain.sfxClips, (std::vector<std::string>{"a", "", "c"})) << "a bad slot stays, empty";
    EXPECT_TRUE(log.HasFragment("plain.json: \"sfxClips\""));
}

TEST(AudioCollections, TheShippedFilesNameSoundsTheLibraryHas) {
    AudioStage stage;
    for (const char* file : {"HybirdAudioCollection", "AudioCollection"}) {
        Engine::TextAsset asset;
        std::string error;
        ASSERT_TRUE(Engine::TextAsset::Load(STICKDUO_ASSET_DIR, file, asset, error)) << error;
        Engine::LogCapture log;
        std::vector<std::string> names;
        if (std::string(file) == "AudioCollection") {
            const auto c = AudioCollection::FromText(asset.text(), file);
            names = c.sfxClips;
            names.insert(names.end(), c.musicClips.begin(), c.musicClips.end());
        } else {
            const auto c = HybirdAudioCollection::FromText(asset.text(), file);
            for (const auto& r : c.SFXClips) names.push_back(r.clip);
            for (const auto& r : c.musicClips) names.push_back(r.clip);
            EXPECT_GE(c.musicClips.size(), 3u) << "home and at least two level moods";
        }
        // A record dropped while reading would be missing from the names checked below, so a
        // silent log is what makes that check complete.
        EXPECT_TRUE(log.Lines().empty()) << file;
        for (const std::string& n : names) EXPECT_TRUE(stage.sound.library().Has(n)) << file << ": " << n;
    }
}

TEST(AudioSFX, PlaysOneOfItsClipsOnTheUnlimitedChannelAndStopsThemAll) {
    AudioStage stage;
    auto a = stage.Clip("a", 1.0f), b = stage.Clip("b", 1.0f);
    Engine::GameObject* go = stage.world->CreateGameObject("Audio");
    auto* manager = go->AddComponent<AudioManager>();
    AudioCollection c;
    // The empty first slot puts "a" at 1 and "b" at 2, so a fallback to 0 cannot be mistaken for a
    // real match.
    c.sfxClips = {"", "a", "b"};
    manager->SetCollection(c);
    auto* odd = stage.world->CreateGameObject("Odd")->AddComponent<AudioSFX>();
    odd->mClips = {"b", "missing"};
    auto* sfx = stage.world->CreateGameObject("Button")->AddComponent<AudioSFX>();
    sfx->mClips = {"b", "a"};
    stage.Frame();
    EXPECT_EQ(odd->Indexes(), (std::vector<int>{2, 0})) << "a name not there takes position 0";
    EXPECT_EQ(sfx->Indexes(), (std::vector<int>{2, 1}));
    // A fixed seed makes the twelve picks repeatable, so neither clip can be missed by chance on
    // some runs.
    Engine::Random::InitState(3);
    int heardA = 0, heardB = 0;
    for (int i = 0; i < 12; ++i) {
        sfx->PlaySFX();
        for (const Engine::SoundHandle& h : stage.sound.Playing()) {
            // One-shots from earlier presses are still in the list. Without this filter they would
            // be counted again on each round and the total would pass 12.
            if (h.elapsed() > 0.0f || !h.voice()->fresh) continue;  // only what started now
            heardA += h.clip() == a;
            heardB += h.clip() == b;
        }
        stage.Frame();
    }
    EXPECT_EQ(heardA + heardB, 12) << "every press plays one of the two";
    EXPECT_GT(heardA, 0);
    EXPECT_GT(heardB, 0);
    EXPECT_EQ(stage.sound.ActiveEffects(), 12) << "one-shots overlap on the unlimited channel";
    for (const auto& ref : manager->SFXSources()) EXPECT_FALSE(ref->isPlaying()) << "limit 0: not the pool";

    auto* hum = stage.world->CreateGameObject("Hum")->AddComponent<AudioSFX>();
    // No frame runs between adding this component and playing it, so PlaySFX has to work before
    // the component's first frame.
    hum->mClips = {"a"};
    hum->mIsLoop = true;  // a loop goes to the pool, and StopSFX ends it
    hum->PlaySFX();
    int looping = 0;
    for (const auto& ref : manager->SFXSources()) looping += ref->isPlaying();
    EXPECT_EQ(looping, 1);
    hum->StopSFX();
    for (const auto& ref : manager->SFXSources()) EXPECT_FALSE(ref->isPlaying());
}

// Unlike AudioSFX, where an unknown name falls back to position 0, here it becomes -1 and PlaySFX
// stays silent.
TEST(HybirdAudioSFX, ANameNotInTheCollectionIsLoggedOnceAndNeverPlays) {
    AudioStage stage;
    auto ping = stage.Record("Ping", 1.0f, 1);
    stage.Manager();
    auto* sfx = stage.world->CreateGameObject("Bell")->AddComponent<HybirdAudioSFX>();
    sfx->mIdStrings = {"nothing"};
    // The capture covers the frame and the three presses, so the single line counted below is the
    // total for both.
    Engine::LogCapture log;
    stage.Frame();
    EXPECT_EQ(sfx->Indexes(), std::vector<int>{-1});
    for (int i = 0; i < 3; ++i) sfx->PlaySFX();
    EXPECT_EQ(log.Count("Not found SFX id nothing"), 1);
    EXPECT_EQ(stage.sound.ActiveEffects(), 0);

    auto* bell = stage.world->CreateGameObject("Bell 2")->AddComponent<HybirdAudioSFX>();
    bell->mIdStrings = {"PING"};
    stage.Frame();
    // Three presses with no frame between them: the first sound cannot have ended, so only the
    // limit of 1 keeps the count at one.
    for (int i = 0; i < 3; ++i) bell->PlaySFX();
    EXPECT_EQ(stage.PlayingOnPool(ping), 1) << "the record's own limit";
    bell->StopSFX();
    EXPECT_EQ(stage.PlayingOnPool(ping), 0);
}

}  // namespace
