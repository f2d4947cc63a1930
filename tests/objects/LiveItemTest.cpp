/*
 * Checks what a life pickup does to the game's current and maximum lives, and what its label and
 * badge show. Each row of the table loads the level first, then overwrites the placed item's
 * fields and the game's lives, and only then moves a stickman onto the item, because the touch
 * applies the gain at once. The label test instead leaves two levels' items as they were placed.
 */
#include "objects/LiveItem.h"

#include <gtest/gtest.h>

#include "objects/PickupStage.h"
#include "platform/render/TextRenderer.h"

namespace {

// The kit's lives before and after a free life pickup with the given fields.
struct LivesCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores, and
    // must differ from row to row.
    const char* name;
    int maximum, current;
    int added, containers;
    bool fillAdded, fillAll;
    int wantCurrent, wantMaximum;
};

class LiveItemLives : public ::testing::TestWithParam<LivesCase> {};

TEST_P(LiveItemLives, GainsCapsAddsContainersAndFillsInOrder) {
    const LivesCase& c = GetParam();
    PickupTest::Stage s;
    s.Play("Level 4");
    auto* item = s.Get<LiveItem>("/LiveItem");
    // This level's item costs a video as placed; made free, it gives its lives within the touch.
    item->byAds = false;
    item->NumberOfAddedLives = c.added;
    item->NumberOfAddedEmptyContainers = c.containers;
    item->FillAddedContainers = c.fillAdded;
    item->FillAllContainers = c.fillAll;
    // As the level found them (stored lives above the maximum included).
    s.Game()->maximumLives = c.maximum;
    s.Game()->currentLives = c.current;

    s.Touch("/StickmanBlue", "/LiveItem");
    EXPECT_FALSE(s.Active("/LiveItem"));
    EXPECT_EQ(s.Game()->currentLives, c.wantCurrent);
    EXPECT_EQ(s.Game()->maximumLives, c.wantMaximum);
}

// The steps run as gain, cap, containers, fill. In GainsStopAtTheMaximum 4 + 3 = 7 is cut to 5. In
// TheCapComesBeforeTheContainers 8 + 1 = 9 is cut to 5, then two filled containers raise both
// numbers to 7. A maximum of 0 means no cap, and containers and fills are then skipped: 4 + 2 = 6
// and the maximum stays 0.
const LivesCase kLives[] = {
    {"AtTheMaximumNothingChanges", 5, 5, 1, 0, false, false, 5, 5},
    {"BelowTheMaximumLivesAreGained", 5, 2, 1, 0, false, false, 3, 5},
    {"GainsStopAtTheMaximum", 5, 4, 3, 0, false, false, 5, 5},
    {"StoredLivesAboveTheMaximumComeDownToIt", 5, 8, 1, 0, false, false, 5, 5},
    {"EmptyContainersRaiseOnlyTheMaximum", 5, 3, 0, 2, false, false, 3, 7},
    {"FilledContainersRaiseBoth", 5, 3, 0, 2, true, false, 5, 7},
    {"TheCapComesBeforeTheContainers", 5, 8, 1, 2, true, false, 7, 7},
    {"FillAllEndsAtTheMaximum", 5, 1, 1, 0, false, true, 5, 5},
    {"FillAllCountsTheAddedContainers", 5, 1, 0, 2, false, true, 7, 7},
    {"FillAllFromZero", 3, 0, 0, 0, false, true, 3, 3},
    {"WithoutAMaximumLivesAreAddedAsTheyAre", 0, 4, 2, 1, true, true, 6, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LiveItemLives, ::testing::ValuesIn(kLives),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LiveItem, ItsLabelShowsTheLivesItGivesAndItsBadgeWhetherItCostsAVideo) {
    PickupTest::Stage s;
    s.Play("Level 2");  // +2, free
    EXPECT_EQ(s.Get<Engine::TextRenderer>("/LiveItem/Art/Count")->text, "+2");
    EXPECT_TRUE(s.Active("/LiveItem/Art/FreeBadge"));
    EXPECT_FALSE(s.Active("/LiveItem/Art/AdsBadge"));
    s.Play("Level 4");  // +1, by video
    EXPECT_EQ(s.Get<Engine::TextRenderer>("/LiveItem/Art/Count")->text, "+1");
    EXPECT_FALSE(s.Active("/LiveItem/Art/FreeBadge"));
    EXPECT_TRUE(s.Active("/LiveItem/Art/AdsBadge"));
}

}  // namespace
