/*
 * Checks reading, sampling and writing of GhostTrace, the path of two figures recorded at a fixed
 * interval. A three-row trace gives poses that can be worked out by hand, broken texts must raise
 * a DataError naming the field, and the shipped ghost files are parsed by following the list of
 * solution scripts.
 */
#include "level/GhostTrace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/DataError.h"

namespace {

GhostTrace ThreeSamples() {
    // A row holds x, y and facing (1 right, -1 left) for figure 0, then for figure 1. Three rows
    // 0.5 s apart span two gaps, hence a duration of 1 s.
    return GhostTrace::Parse(R"({ "level": "Level 9", "interval": 0.5,
        "samples": [[0, 1, 1, 5, 1, -1], [1, 1, 1, 5, 2, -1], [3, 2, -1, 5, 3, -1]] })",
                             "ghosts/Level 9.json");
}

// Between samples the path runs straight, facing as the earlier one; it holds at its ends;
// the nearest moment is the first of the closest samples.
TEST(GhostTrace, PosesBetweenSamplesAndTheNearestMoment) {
    const GhostTrace t = ThreeSamples();
    EXPECT_FLOAT_EQ(t.duration(), 1.0f);
    struct Case {
        int figure;
        float seconds, x, y;
        bool right;
    };
    // At 0.75 s figure 0 is halfway from (1, 1) to (3, 2), so at (2, 1.5), still facing right
    // because the turn belongs to the later row.
    const Case cases[] = {
        {0, 0.0f, 0, 1, true}, {0, 0.25f, 0.5f, 1, true}, {0, 0.75f, 2, 1.5f, true}, {0, 1.0f, 3, 2, false},
        {0, 9.0f, 3, 2, false}, {0, -1.0f, 0, 1, true},  {1, 0.5f, 5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.figure) + " at " + std::to_string(c.seconds));
        const GhostTrace::Pose p = t.At(c.figure, c.seconds);
        EXPECT_NEAR(p.position.x, c.x, 1e-5);
        EXPECT_NEAR(p.position.y, c.y, 1e-5);
        EXPECT_EQ(p.facingRight, c.right);
    }
    // The result is a row's own time, not interpolated: (1.2, 1) lies 0.2 from the row at 0.5 s.
    EXPECT_FLOAT_EQ(t.NearestTime(0, {1.2f, 1.0f}), 0.5f);
    EXPECT_FLOAT_EQ(t.NearestTime(1, {5.0f, 9.0f}), 1.0f);
    // What ToJson writes reads back the same.
    const GhostTrace again = GhostTrace::Parse(t.ToJson(), "again");
    EXPECT_EQ(again.level, "Level 9");
    ASSERT_EQ(again.samples.size(), 3u);
    EXPECT_FLOAT_EQ(again.At(0, 0.75f).position.x, 2.0f);
}

TEST(GhostTrace, ABrokenFileNamesItsField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The second and last cases also have an empty samples list, yet must be blamed on interval
    // and level, so those are checked before the row count. Row indexes count from 0.
    const Case cases[] = {
        {R"({ "samples": [[0, 1, 1, 5, 1, -1]] })", "samples"},
        {R"({ "interval": 0, "samples": [] })", "interval"},
        {R"({ "samples": [[0, 1, 1, 5, 1, -1], [0, 1, 1, 5, 1]] })", "samples[1]"},
        {R"({ "samples": [[0, 1, 1, 5, 1, -1], [0, 1, 0, 5, 1, 1]] })", "samples[1]"},
        {R"({ "samples": [[0, "a", 1, 5, 1, -1], [0, 1, 1, 5, 1, 1]] })", "samples[0]"},
        {R"({ "level": 4, "samples": [] })", "level"},
    };
    for (const Case& c : cases) {
        try {
            GhostTrace::Parse(c.text, "ghosts/x.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Engine::DataError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

// Every shipped level with a recorded solution has its "show me" path, recorded from that
// solution (tools/record_ghosts.sh), and it reads.
TEST(GhostTrace, EverySolvedLevelShipsItsPath) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(STICKDUO_TEST_FIXTURES) / "solutions")) {
        // One-player solutions only (the two-player ones live in duo/).
        if (!entry.is_regular_file() || entry.path().extension() != ".script") continue;
        const std::string level = entry.path().stem().string();
        SCOPED_TRACE(level);
        const fs::path file = fs::path(STICKDUO_ASSET_DIR) / "ghosts" / (level + ".json");
        ASSERT_TRUE(fs::exists(file)) << "run tools/record_ghosts.sh";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const GhostTrace t = GhostTrace::Parse(text.str(), file.filename().string());
        EXPECT_EQ(t.level, level);
        EXPECT_GT(t.duration(), 3.0f);
        ++checked;
    }
    // Without this count, a folder holding no scripts would let the test pass with nothing
    // checked.
    EXPECT_GT(checked, 0);
}

}  // namespace
