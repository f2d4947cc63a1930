// CustomToggleGroup::SetTarget: the highlight takes the target's place and size at once.
#include "ui/CustomToggleGroup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::CustomToggleGroup;

namespace {

TEST(CustomToggleGroup, SetTargetCopiesPositionAndSizeAtOnce) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax;
    };
    // A highlight stretched across the row's height must still end up the target's size.
    for (const Case c : {Case{"point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}}, Case{"stretched vertically", {0.5f, 0}, {0.5f, 1}}}) {
        UiTest::Stage stage;
        GameObject* row = stage.Box("Row", nullptr, {0, 0}, {900, 200})->gameObject();
        auto* group = row->AddComponent<CustomToggleGroup>();
        RectTransform* highlight = stage.Element("Highlight", row, c.anchorMin, c.anchorMax, {0.5f, 0.5f}, {0, 0}, {100, 0});
        RectTransform* target = stage.Element("Tab", row, c.anchorMin, c.anchorMax, {0.5f, 0.5f}, {280, 10}, {240, -40});
        stage.world.Commit();

        group->SetTarget(target, 0.5f);  // no highlight yet: nothing happens
        EXPECT_EQ(highlight->anchoredPosition(), (Vector2{0, 0})) << c.what;
        group->dynamicBackground = highlight;
        group->SetTarget(nullptr, 0.5f);
        EXPECT_EQ(highlight->anchoredPosition(), (Vector2{0, 0})) << c.what;

        group->SetTarget(target, 0.5f);
        EXPECT_EQ(highlight->anchoredPosition(), (Vector2{280, 10})) << c.what;
        EXPECT_NEAR(highlight->size().x, target->size().x, 1e-4f) << c.what;
        EXPECT_NEAR(highlight->size().y, target->size().y, 1e-4f) << c.what;
        stage.Frame();  // nothing animates it afterwards
        EXPECT_EQ(highlight->anchoredPosition(), (Vector2{280, 10})) << c.what;
    }
}

}  // namespace
