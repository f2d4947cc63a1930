/*
 * Checks how animation clips are read from JSON, how playing time maps to clip time, and how
 * ClipLibrary finds and keeps clips. The parsing tests give FromJson a text, a file name for
 * messages and the expected clip name, then look at the clip or at the DataError it throws. The
 * library tests write files to a temporary folder, because there the reading and caching are what
 * is tested. Registered properties are shared by the whole process, which sets the order of checks
 * in the Fader test.
 */
#include "platform/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/anim/AnimationProperties.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/engine/DataError.h"
#include "platform/engine/GameObject.h"

using namespace Engine;

namespace {

// The last two arguments make malformed JSON throw and let the parser skip comments, which the
// default parse refuses.
nlohmann::json Parse(const std::string& text) { return nlohmann::json::parse(text, nullptr, true, true); }

TEST(AnimationClip, WrapModesMapPlayingTimeToClipTime) {
    struct Case {
        WrapMode wrap;
        double elapsed;
        double clipTime;
        bool finished;
    };
    // The clip lasts 1 s. Loop takes the remainder, so 7.5 gives 0.5. PingPong repeats every 2 s
    // and mirrors the second half: 1.25 gives 2 - 1.25 = 0.75, and 2.25 gives 0.25. In these cases
    // only Once finishes, and it does so slightly before the end without moving the clip time to
    // 1.0.
    const Case cases[] = {
        {WrapMode::Once, 0.25, 0.25, false},
        {WrapMode::Once, 0.9999999, 0.9999999, true},  // float sums of frame times land a hair short
        {WrapMode::Once, 1.5, 1.0, true},
        {WrapMode::Loop, 0.75, 0.75, false},
        {WrapMode::Loop, 1.25, 0.25, false},
        {WrapMode::Loop, 7.5, 0.5, false},
        {WrapMode::PingPong, 0.25, 0.25, false},
        {WrapMode::PingPong, 1.25, 0.75, false},  // on the way back
        {WrapMode::PingPong, 2.25, 0.25, false},  // forwards again
        {WrapMode::ClampForever, 5.0, 1.0, false},  // holds the last pose and keeps playing
    };
    for (const Case& c : cases) {
        AnimationClip clip("C", 1.0f, c.wrap);
        EXPECT_NEAR(clip.ClipTime(c.elapsed), c.clipTime, 1e-9) << WrapModeName(c.wrap) << " at " << c.elapsed;
        EXPECT_EQ(clip.IsFinishedAt(c.elapsed), c.finished) << WrapModeName(c.wrap) << " at " << c.elapsed;
    }
}

TEST(AnimationClip, ReadsAClipFile) {
    // The events stand in reverse time order, and the second curve has neither path nor
    // interpolation, so the checks below cover sorting and defaults too.
    auto clip = AnimationClip::FromJson(Parse(R"({
        // comments are allowed
        "name": "Open", "length": 2, "wrap": "PingPong",
        "curves": [ { "path": "Panel/Icon", "property": "localScale.x", "interpolation": "Smooth", "keys": [[0, 0], [2, 1]] },
                    { "property": "active", "keys": [[0, 0], [1, 1]] } ],
        "events": [ { "time": 1.5, "name": "b" }, { "time": 0.5, "name": "a" } ] })"),
                                        "anim/Open.json", "Open");
    EXPECT_EQ(clip->name(), "Open");
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].path, "Panel/Icon");
    EXPECT_EQ(clip->curves()[0].curve.interpolation(), CurveInterpolation::Smooth);
    EXPECT_EQ(clip->curves()[1].path, "");
    EXPECT_EQ(clip->curves()[1].curve.interpolation(), CurveInterpolation::Step) << "the active flag always steps";
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].name, "a") << "events are kept in time order";

    // Only curves are given here: the name comes from the last argument, the length from the key
    // at 0.4 s, and the wrap falls back to Once.
    auto defaults = AnimationClip::FromJson(Parse(R"({ "curves": [ { "property": "localRotation", "keys": [[0, 0], [0.4, 90]] } ] })"),
                                            "anim/Spin.json", "Spin");
    EXPECT_EQ(defaults->name(), "Spin");
    EXPECT_FLOAT_EQ(defaults->length(), 0.4f) << "the length defaults to the last key";
    EXPECT_EQ(defaults->wrapMode(), WrapMode::Once);
}

TEST(AnimationClip, DataErrorsNameTheFileAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is a part of the message, and only the first case also pins the file name
    // in front. Key and curve positions count from 0: in the time order case the third key, 0.2
    // after 0.5, is keys[2].
    const Case cases[] = {
        {R"({"curves":[{"property":"localScale.w","keys":[[0,1]]}]})",
         "anim/Test.json: field curves[0].property: unknown property \"localScale.w\"; known: "},
        {R"({"curves":[{"property":"localScale.x","keys":[[0,1],[0.5,2],[0.2,3]]}]})",
         "field curves[0].keys[2]: keys must be in time order"},
        {R"({"curves":[{"property":"localScale.x","keys":[[0,1],[1]]}]})", "field curves[0].keys[1]: expected [time, value]"},
        {R"({"curves":[{"property":"localScale.x","keys":[[0,"big"]]}]})", "field curves[0].keys[0]: expected a number, got"},
        {R"({"curves":[{"property":"localScale.x","keys":[]}]})", "field curves[0].keys: expected a non-empty list"},
        {R"({"curves":[{"property":"localScale.x","keys":[[-1,0]]}]})", "cannot be negative"},
        {R"({"length":0.5,"curves":[{"property":"localScale.x","keys":[[0,0],[1,1]]}]})",
         "field length: a key lies after the clip's end (at 1 s)"},
        {R"({"curves":[{"property":"localScale.x","interpolation":"Cubic","keys":[[0,0]]}]})",
         "field curves[0].interpolation: unknown value \"Cubic\"; one of: Linear, Step, Smooth"},
        {R"({"wrap":"Forever","curves":[]})", "field wrap: unknown value \"Forever\""},
        {R"({"curves":[{"property":"localScale.x","keys":[[0,0]],"ease":"In"}]})", "field curves[0].ease: unknown key"},
        {R"({"name":"Other","curves":[]})", "field name: the clip is named \"Other\" but its file is \"Test\""},
        {R"({"curves":{}})", "field curves: expected a list"},
        {R"({"length":1,"curves":[],"events":[{"time":2,"name":"late"}]})", "field events[0].time: must lie within the clip"},
        {R"([1, 2])", "a clip file is an object"},
    };
    for (const Case& c : cases) {
        try {
            AnimationClip::FromJson(Parse(c.text), "anim/Test.json", "Test");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.text << "\nerror: " << e.what();
        }
    }
}

// A property another module adds: a number on a component of its own.
struct Fader : Component {
    float alpha = 1.0f;
};

TEST(AnimationClip, AcceptsAPropertyOnlyOnceItIsRegistered) {
    const auto text = Parse(R"({"curves":[{"property":"ClipTestFader.alpha","keys":[[0,1],[1,0]]}]})");
    // Has to come before Register: the property table is shared by the process, and once the name
    // is in it this text parses.
    EXPECT_THROW(AnimationClip::FromJson(text, "anim/Fade.json", "Fade"), DataError);
    // Both callbacks cope with an object that has no Fader: reading gives 0 and writing does
    // nothing.
    AnimationProperties::Register(
        "ClipTestFader.alpha",
        [](GameObject* go) { auto* f = go->GetComponent<Fader>(); return f ? f->alpha : 0.0f; },
        [](GameObject* go, float a) { if (auto* f = go->GetComponent<Fader>()) f->alpha = a; });
    EXPECT_NO_THROW(AnimationClip::FromJson(text, "anim/Fade.json", "Fade"));
    ASSERT_NE(AnimationProperties::Find("ClipTestFader.alpha"), nullptr);
    EXPECT_FALSE(AnimationProperties::Find("ClipTestFader.alpha")->stepped);
}

class ClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("stickduo-clips-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "anim");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the library reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "anim" / (name + ".json")) << text; }

    std::filesystem::path dir;
};

TEST_F(ClipLibraryTest, LoadsByPlainNameOnceAndRefusesPaths) {
    Write("Wave", R"({"curves":[{"property":"localRotation","keys":[[0,0],[1,10]]}]})");
    ClipLibrary library(dir);
    auto first = library.Load("Wave");
    EXPECT_EQ(first, library.Load("Wave")) << "read once, then cached";
    // With the file gone, only the cached clip can satisfy the next Load.
    std::filesystem::remove(dir / "anim" / "Wave.json");
    EXPECT_EQ(first, library.Load("Wave"));

    std::string error;
    EXPECT_EQ(library.TryLoad("../Wave", &error), nullptr);
    EXPECT_NE(error.find("is not a plain name"), std::string::npos) << error;
    EXPECT_EQ(library.TryLoad("Missing", &error), nullptr);
    EXPECT_NE(error.find("anim/Missing.json: cannot open the file"), std::string::npos) << error;
    Write("Broken", "{ \"curves\": [");
    EXPECT_EQ(library.TryLoad("Broken", &error), nullptr);
    EXPECT_NE(error.find("anim/Broken.json: not valid JSON"), std::string::npos) << error;

    // This name failed to load above, so the check also shows that an earlier failure does not
    // stop Add from supplying the clip.
    auto made = std::make_shared<AnimationClip>("Missing", 1.0f);
    library.Add(made);
    EXPECT_EQ(library.Load("Missing"), made) << "a clip made in code is found by its name";
}

TEST(ClipLibrary, ShippedTransitionClipsLoad) {
    ClipLibrary library(STICKDUO_ASSET_DIR);
    for (const char* name : {"Outro", "Intro"}) {
        std::string error;
        auto clip = library.TryLoad(name, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->wrapMode(), WrapMode::Once);
        EXPECT_GT(clip->length(), 0.2f);
        EXPECT_LT(clip->length(), 0.5f) << "a transition stays short";
    }
}

}  // namespace
