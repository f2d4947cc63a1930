// TransformExtension's corners are the rectangle's real corners, measured from its
// anchor reference point, for any pivot and anchor.
#include "ui/TransformExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Common::TransformExtension;

namespace {

// Lays out a child in a 400 x 300 parent for several anchors and pivots, then compares two
// independent answers for its bottom-left and top-right corners. One comes from
// TransformExtension, the other from the world corners after layout, less the anchor's world
// position. Layout has to run before the corners are read.
TEST(TransformExtension, CornersMatchTheLaidOutRectangle) {
    struct Case {
        Vector2 anchor, pivot, position, size;
    };
    // In the second case the left edge is 30 - 0.25 * 80 = 10 and the bottom -40 - 0.75 * 200 =
    // -190, so the corners are (10, -190) and (90, 10).
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60}},
        {{0.5f, 0.5f}, {0.25f, 0.75f}, {30, -40}, {80, 200}},
        {{0, 1}, {0, 1}, {10, -10}, {50, 50}},
        {{1, 0}, {1, 0}, {-20, 35}, {120, 30}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        UiTest::Stage stage;
        RectTransform* parent = stage.Element("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
        RectTransform* child = stage.Element("Child", parent->gameObject(), c.anchor, c.anchor, c.pivot, c.position, c.size);
        stage.ui->Layout();
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        // The anchor reference point in world space: the parent's centre plus the anchor's offset in it.
        const Vector3 centre = parent->transform().position();
        // 400 and 300 repeat the parent's size above and must change with it. Anchor {0, 1} gives
        // the centre plus (-200, 150), the parent's top-left corner.
        const Vector2 reference{centre.x + (c.anchor.x - 0.5f) * 400.0f, centre.y + (c.anchor.y - 0.5f) * 300.0f};
        const Vector2 botLeft = TransformExtension::BotLeft(*child);
        const Vector2 topRight = TransformExtension::TopRight(*child);
        const std::string what = "case " + std::to_string(i);
        EXPECT_NEAR(botLeft.x, corners[0].x - reference.x, 1e-3f) << what;
        EXPECT_NEAR(botLeft.y, corners[0].y - reference.y, 1e-3f) << what;
        EXPECT_NEAR(topRight.x, corners[2].x - reference.x, 1e-3f) << what;
        EXPECT_NEAR(topRight.y, corners[2].y - reference.y, 1e-3f) << what;
    }
}

}  // namespace
