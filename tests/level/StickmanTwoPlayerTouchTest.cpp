#include "level/StickmanTwoPlayerTouch.h"

#include <gtest/gtest.h>

namespace {

// Four thumbs need room across: every landscape screen and a tablet held upright; a
// phone held upright keeps the one-player controls.
TEST(StickmanTwoPlayerTouchScreen, SplitsOnLandscapeAndTabletScreensOnly) {
    struct Case {
        float width, height;
        bool wide;
    };
    const Case cases[] = {
        {1080, 1920, false}, {1080, 2400, false}, {1920, 1080, true}, {2400, 1080, true},
        {1536, 2048, true},  {1620, 2160, true},  {800, 800, true},   {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StickmanTwoPlayerTouch::WideScreen({c.width, c.height}), c.wide) << c.width << " x " << c.height;
}

}  // namespace
