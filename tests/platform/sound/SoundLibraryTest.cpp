// The sound library's clips: rendered once a process and shared by later libraries, but
// never across a different description or format.
#include "platform/sound/SoundLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

// A directory of its own for a test's sound descriptions, deleted with the object. Two random
// numbers in the name keep runs at the same time apart.
struct LibraryDir {
    LibraryDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("stickduo-soundlib-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~LibraryDir() {
        // With an error code remove_all reports failure instead of throwing, which must not happen
        // in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& name, float seconds) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a library reads it.
        std::ofstream(path / (name + ".json")) << R"({"voices": [{"wave": "sine", "frequency": 440, "duration": )" << seconds
                                               << R"(, "release": 0}]})";
    }
    std::filesystem::path path;
};

TEST(SoundLibraryRendering, ALaterLibrarySharesTheClipUntilTheDescriptionOrFormatChanges) {
    LibraryDir dir;
    dir.Write("beep", 0.1f);
    Engine::SoundLibrary first(dir.path, 22050, 2);
    // Held to the end of the test, so its address cannot be reused and comparing pointers really
    // tells the same clip from a new one.
    const Engine::AudioClipPtr clip = first.Get("beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(first.Get("beep"), clip);
    EXPECT_EQ(Engine::SoundLibrary(dir.path, 22050, 2).Get("beep"), clip) << "the next sound system's library";

    EXPECT_NE(Engine::SoundLibrary(dir.path, 11025, 2).Get("beep"), clip) << "another sample rate";
    EXPECT_NE(Engine::SoundLibrary(dir.path, 22050, 1).Get("beep"), clip) << "another channel count";

    // Name and format stay the same, so only the changed contents can lead to a new clip.
    dir.Write("beep", 0.2f);  // the file edited between runs
    const Engine::AudioClipPtr edited = Engine::SoundLibrary(dir.path, 22050, 2).Get("beep");
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, clip);
    EXPECT_NEAR(edited->length(), 0.2f, 0.01f);
    EXPECT_NEAR(clip->length(), 0.1f, 0.01f) << "a clip already made never changes";
}

}  // namespace
