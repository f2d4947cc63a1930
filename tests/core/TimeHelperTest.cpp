#include "core/TimeHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Utilities::Common::TimeHelper;

struct FormatCase {
    double seconds;
    bool showFull;
    const char* expected;
};

constexpr double kDay = 86400;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(TimeHelper, FormatMMss) {
    const FormatCase cases[] = {
        {0, true, "00:00"},
        {0, false, ""},
        {-5, true, "00:00"},
        {-5, false, ""},
        {std::nan(""), true, "00:00"},
        {40, true, "00:40"},
        {7, false, "07"},
        {59, false, "59"},  // under a minute the short form drops the minutes
        {59, true, "00:59"},
        {75, false, "01:15"},
        {600, false, "10:00"},
        {59.4, true, "00:59"},     // components are truncated, not rounded
        {59.9994, false, "59"},    // 59999.4 ms rounds down
        {59.9996, false, "01:00"}, // 59999.6 ms rounds up to a whole minute
        {0.0004, false, "00"},     // rounds to 0 ms but is still a positive duration
        {0.0004, true, "00:00"},
        {3599.9996, false, "60:00"},  // rounds up to one hour: total minutes from then on
        {3725, true, "62:05"},
        {3725, false, "62:05"},
        {6000, true, "100:00"},
        {kDay + 3725, true, "62:05"},  // whole days are dropped
        {kDay, false, "00"},
        {kDay, true, "00:00"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, showFull " << c.showFull);
        EXPECT_EQ(TimeHelper::FormatMMss(c.seconds, c.showFull), c.expected);
    }
}

TEST(TimeHelper, FormatHHMMss) {
    const FormatCase cases[] = {
        {0, true, "00:00:00"},
        {0, false, ""},
        {-1, true, "00:00:00"},
        {-1, false, ""},
        {28800, true, "08:00:00"},
        {7, false, "07"},
        {7, true, "00:00:07"},
        {75, false, "01:15"},
        {3599.4, false, "59:59"},
        {3599.9996, false, "01:00:00"},  // rounds up into the first hour
        {3600, false, "01:00:00"},
        {kDay + 3661, true, "25:01:01"},
        {kDay + 3661, false, "25:01:01"},
        {kDay, true, "24:00:00"},
        {kDay + 300, false, "05:00"},  // only the hours component selects the long form
        {10 * kDay + 59, true, "240:00:59"},
        // Clamped to 1e15 s: 11574074074 days, 1 h 46 min 40 s.
        {kInfinity, true, "277777777777:46:40"},
        {1e300, true, "277777777777:46:40"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, showFull " << c.showFull);
        EXPECT_EQ(TimeHelper::FormatHHMMss(c.seconds, c.showFull), c.expected);
    }
}

}  // namespace
