/*
 * Checks the random source with fixed seeds: equal seeds give equal sequences, and ranges respect
 * their bounds.
 */
#include "platform/engine/RandomSource.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomSource, SameSeedSameDraws) {
    Engine::RandomSource a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
}

TEST(RandomSource, IntRangeIsHalfOpenAndCoversEveryValue) {
    Engine::RandomSource r(7);
    std::set<int> seen;
    // The range holds seven integers, -3 to 3, and 2000 draws are ample to meet each one.
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty range returns its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(RandomSource, FloatRangeStaysInsideBothEnds) {
    Engine::RandomSource r(9);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
}

}  // namespace
