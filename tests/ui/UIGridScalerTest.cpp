// UIGridScaler: cell sizes clamped to percentages of the grid's own size when enabled.
#include "ui/UIGridScaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::UIGridScaler;

namespace {

// Sets a grid's cell size and a scaler's percentage limits, commits the world and reads the cell
// size back. The table covers a scaler on the grid's own object, with each axis switched on or off
// separately. A second test points the scaler at a grid elsewhere, then disables and enables it to
// see the clamp run again. The limits are set before the commit, since the result is read straight
// after it.
struct Case {
    const char* name;
    Vector2 cell;
    bool width, height;
    float minW, maxW, minH, maxH;
    Vector2 expected;
};

// The grid is 1000 x 500, so width and height percentages give different sizes.
TEST(UIGridScaler, ClampsTheCellsToPercentagesOfItsSize) {
    // 20 to 30 percent of 1000 allows widths from 200 to 300, so 400 becomes 300 and 100 becomes
    // 200. 10 to 40 percent of 500 allows heights from 50 to 200. With the minimum above the
    // maximum, 40 percent gives 400 although the maximum is 300.
    const std::vector<Case> cases = {
        {"too wide", {400, 80}, true, false, 20, 30, 0, 0, {300, 80}},
        {"too narrow", {100, 80}, true, false, 20, 30, 0, 0, {200, 80}},
        {"within", {250, 80}, true, false, 20, 30, 0, 0, {250, 80}},
        {"height only", {400, 400}, false, true, 0, 0, 10, 40, {400, 200}},
        {"both", {10, 400}, true, true, 20, 30, 10, 40, {200, 200}},
        {"a minimum above its maximum wins", {100, 10}, true, true, 40, 30, 30, 20, {400, 150}},
        {"neither", {400, 10}, false, false, 20, 30, 10, 40, {400, 10}},
    };
    for (const Case& c : cases) {
        UiTest::Stage stage;
        RectTransform* rt = stage.Element("Grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 500});
        auto* grid = rt->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = c.cell;
        auto* scaler = rt->gameObject()->AddComponent<UIGridScaler>();
        scaler->autoScaleWidth = c.width;
        scaler->autoScaleHeight = c.height;
        scaler->cellMinWidth = c.minW;
        scaler->cellMaxWidth = c.maxW;
        scaler->cellMinHeight = c.minH;
        scaler->cellMaxHeight = c.maxH;
        stage.world.Commit();
        EXPECT_EQ(grid->cellSize, c.expected) << c.name;
        // The field was never assigned in this test, so the scaler has to find the grid itself.
        EXPECT_EQ(scaler->mGridLayoutGroup.Get(), grid) << c.name << ": the grid on its own object";
    }
}

TEST(UIGridScaler, ScalesAnotherGridAgainEachTimeItIsEnabled) {
    UiTest::Stage stage;
    RectTransform* rt = stage.Element("Scaler", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 500});
    RectTransform* other = stage.Element("Grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* grid = other->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {400, 80};
    auto* scaler = rt->gameObject()->AddComponent<UIGridScaler>();
    scaler->mGridLayoutGroup = grid;
    scaler->autoScaleWidth = true;
    scaler->cellMinWidth = 20;
    scaler->cellMaxWidth = 30;
    stage.world.Commit();
    // 30 percent of the scaler's 1000 is 300; measured on the grid's own 200 the limit would be
    // 60.
    EXPECT_EQ(grid->cellSize, (Vector2{300, 80})) << "the scaler's own width counts";

    scaler->enabled(false);
    grid->cellSize = {50, 80};
    // The new width allows 400 to 600, so 50 rises to 400. Limits kept from the old width would
    // give 200, which tells a fresh measurement from a stale one.
    rt->sizeDelta = {2000, 500};
    scaler->enabled(true);
    EXPECT_EQ(grid->cellSize, (Vector2{400, 80}));
}

}  // namespace
