/*
 * Checks the order and timing of the queue that carries the services' callbacks. Time moves only
 * by the seconds passed to Drain, and each drain runs the entries that have become due.
 */
#include "platform/services/ServiceQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"

namespace {

using Engine::ServiceQueue;

TEST(ServiceQueue, RunsWhatIsDueEarliestFirstAndTiesInPostOrder) {
    ServiceQueue q;
    std::vector<std::string> ran;
    q.Post([&] { ran.push_back("late"); }, 0.5);
    q.Post([&] { ran.push_back("a"); }, 0.2);
    q.Post([&] { ran.push_back("b"); }, 0.2);
    q.Post([&] { ran.push_back("now"); });
    q.Drain(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    // The two drains add up: 0.1 and 0.1 reach the 0.2 s delay, while "late" still waits for 0.5
    // s.
    q.Drain(0.1);  // 0.2 s: both due, in the order posted
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "a", "b"}));
    q.Drain(1.0);
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(q.PendingCount(), 0u);
}

TEST(ServiceQueue, WhatAHandlerPostsWaitsForTheNextDrain) {
    ServiceQueue q;
    int chain = 0;
    // Held by name so that the lambda can post itself again.
    std::function<void()> again = [&] {
        ++chain;
        q.Post(again);  // would never end if it ran in the same drain
    };
    q.Post(again);
    q.Drain(0.016);
    EXPECT_EQ(chain, 1);
    q.Drain(0.016);
    EXPECT_EQ(chain, 2);
}

TEST(ServiceQueue, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    ServiceQueue q;
    bool after = false;
    // Posted first, so the second handler runs only if the exception is caught inside the drain.
    q.Post([] { throw std::runtime_error("boom"); });
    q.Post([&] { after = true; });
    q.Drain(0.0);
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, "boom"));
}

}  // namespace
