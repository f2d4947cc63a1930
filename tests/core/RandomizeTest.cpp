/*
 * Checks the weighted index picker by sampling it: one test compares the indices drawn with those
 * that are possible, the other compares how often each comes up with its share of the total. The
 * fixture seeds the engine's random source before each test, so the draws repeat between runs.
 */
#include "core/Randomize.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/RandomSource.h"

namespace {

using Utilities::Common::Randomize;

class RandomizeTest : public testing::Test {
protected:
    void SetUp() override { Engine::Random::InitState(20240611); }
};

TEST_F(RandomizeTest, PicksOnlyPositiveEntriesAndFallsBackToZero) {
    struct Case {
        std::vector<int> chances;
        std::set<int> possible;  // every one of them must come out
    };
    const Case cases[] = {
        {{0, 5, 5}, {1, 2}},
        {{5, 0, 5}, {0, 2}},
        {{0, 0, 3}, {2}},
        {{7}, {0}},
        {{0, 0, 0}, {0}},   // nothing positive: the fallback
        {{}, {0}},
        {{-5, 5, 5}, {1}},  // the negative entry lowers the total below the last entry's range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.chances));
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int index = Randomize::GetRandomIndexOfChances(c.chances);
            ASSERT_TRUE(c.possible.count(index)) << "picked " << index;
            seen.insert(index);
        }
        EXPECT_EQ(seen, c.possible);
    }
}

TEST_F(RandomizeTest, DrawsInProportionToTheChances) {
    const std::vector<int> chances = {1, 3, 0, 6};
    int counts[4] = {};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[Randomize::GetRandomIndexOfChances(chances)];
    // The chances sum to 10, so 1, 3 and 6 give 0.1, 0.3 and 0.6. Over 20000 draws the standard
    // deviation is at most about 0.0035, well inside 0.02.
    EXPECT_NEAR(counts[0] / double(kDraws), 0.1, 0.02);
    EXPECT_NEAR(counts[1] / double(kDraws), 0.3, 0.02);
    EXPECT_EQ(counts[2], 0);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.6, 0.02);
}

}  // namespace
