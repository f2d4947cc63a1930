/*
 * Checks that Raise calls a set callback with its argument and quietly skips an empty one.
 */
#include "core/MiscExtension.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Utilities::Common::MiscExtension;

TEST(MiscExtension, RaiseCallsSetCallbacksAndSkipsUnsetOnes) {
    std::function<void()> unset;
    std::function<void(float)> unsetWithValue;
    // Calling an empty std::function directly throws std::bad_function_call, so Raise has to test
    // for that first.
    EXPECT_NO_THROW(MiscExtension::Raise(unset));
    EXPECT_NO_THROW(MiscExtension::Raise(unsetWithValue, 1.0f));

    int calls = 0;
    float received = 0;
    MiscExtension::Raise(std::function<void()>([&] { ++calls; }));
    MiscExtension::Raise(std::function<void(float)>([&](float v) { received = v; }), 2);  // int converts
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, 2.0f);
}

}  // namespace
