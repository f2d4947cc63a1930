// The toolkit's components built from scene data: their fields and references bind by
// the names the scenes use, and the result behaves as when built in code.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/ui/UiStage.h"
#include "ui/DataScene.h"
#include "ui/CustomToggleGroup.h"
#include "ui/CustomToggleTab.h"
#include "ui/JustButton.h"

using namespace Engine;
using Utilities::Components::CustomToggleGroup;
using Utilities::Components::CustomToggleTab;
using Utilities::Components::JustButton;

namespace {

// Builds a menu from scene text, runs a frame and then uses it through clicks and presses, so that
// field names, references and enum names are all tested by their effect. The tabs find their
// group, image and dots by relative path, and the group moves one shared highlight to whichever
// tab is on. The button scales itself and a related badge. A second scene with a bad enum name
// checks the error text instead.
const char* kMenu = R"({ "objects": [
  { "name": "Menu", "components": [ { "Canvas": {} } ], "children": [
    { "name": "Tabs",
      "components": [ { "RectTransform": { "sizeDelta": [800, 200] } },
                      { "CustomToggleGroup": { "dynamicBackground": "./Highlight" } } ],
      "children": [
        { "name": "Highlight", "components": [ { "RectTransform": { "sizeDelta": [10, 10] } },
                                               { "Image": { "raycastTarget": false } } ] },
        { "name": "Skins",
          "components": [ { "RectTransform": { "anchoredPosition": [-200, 0], "sizeDelta": [300, 120] } },
                          { "Image": {} },
                          { "CustomToggleTab": { "group": "..", "isOn": true, "imgBackground": ".",
                                                 "contentsInActive": ["./Dot"],
                                                 "enableSizeSwitch": true, "sizeActive": [340, 150], "sizeDeactive": [300, 120],
                                                 "enableBgColorSwitch": true, "colorActiveBackground": "#FFC21A",
                                                 "colorInactiveBackground": "#55607A" } } ],
          "children": [ { "name": "Dot", "components": [ { "RectTransform": {} } ] } ] },
        { "name": "Gifts",
          "components": [ { "RectTransform": { "anchoredPosition": [200, 0], "sizeDelta": [300, 120] } },
                          { "Image": {} },
                          { "CustomToggleTab": { "group": "..", "imgBackground": ".", "contentsInActive": ["./Dot"],
                                                 "enableSizeSwitch": true, "sizeActive": [340, 150], "sizeDeactive": [300, 120],
                                                 "enableBgColorSwitch": true, "colorActiveBackground": "#FFC21A",
                                                 "colorInactiveBackground": "#55607A" } } ],
          "children": [ { "name": "Dot", "components": [ { "RectTransform": {} } ] } ] }
      ] },
    { "name": "Badge", "components": [ { "RectTransform": { "anchoredPosition": [0, -400], "sizeDelta": [60, 60] } } ] },
    { "name": "Play",
      "components": [ { "RectTransform": { "anchoredPosition": [0, -600], "sizeDelta": [400, 140] } },
                      { "Image": {} },
                      { "JustButton": { "mPivotForFX": "Bot", "mRelatedObjects": ["../Badge"],
                                        "mInitialScale": [1.1, 1.1, 1], "mPlaySound": false } } ] }
  ] }
] })";

using ToolkitStage = DataScene<UiTest::Stage>;

// The steps build on each other: Skins starts on from the data, and the click on Gifts then has to
// turn it off. The paths, positions, sizes and colours expected here repeat values in kMenu, so
// the two must be edited together.
TEST(UiToolkitComponents, TabsAndButtonBuiltFromDataWork) {
    ToolkitStage d;
    ASSERT_EQ(d.Build(kMenu), "");
    d.Frame();
    auto* group = d.Get<CustomToggleGroup>("/Menu/Tabs");
    auto* skins = d.Get<CustomToggleTab>("/Menu/Tabs/Skins");
    auto* gifts = d.Get<CustomToggleTab>("/Menu/Tabs/Gifts");
    auto* highlight = d.Get<RectTransform>("/Menu/Tabs/Highlight");
    // An assertion that stops the test, because the pointers are dereferenced from here on.
    ASSERT_TRUE(group && skins && gifts && highlight);
    EXPECT_EQ(skins->customGroup(), group);
    EXPECT_EQ(highlight->anchoredPosition(), (Vector2{-200, 0}));
    // The highlight is 10 x 10 in the data. Matching 340 x 150 at -200 shows that it took on the
    // active size and position of Skins, the tab that starts on, without a click.
    EXPECT_EQ(highlight->size(), (Vector2{340, 150}));
    // Dot is listed in the tab's contentsInActive, so it is hidden while Gifts is off and shown
    // after the click below.
    EXPECT_FALSE(d.world.FindByPath("/Menu/Tabs/Gifts/Dot", true)->activeSelf());

    std::string error;
    // No frame runs between this click and the checks after it, so the state, highlight position,
    // colours and dot must all have switched by the time Click returns.
    ASSERT_TRUE(d.ui->Click("/Menu/Tabs/Gifts", error)) << error;
    EXPECT_TRUE(gifts->isOn());
    EXPECT_FALSE(skins->isOn());
    EXPECT_EQ(highlight->anchoredPosition(), (Vector2{200, 0}));
    EXPECT_EQ(gifts->imgBackground->color, *Color::FromHex("#FFC21A"));
    EXPECT_EQ(skins->imgBackground->color, *Color::FromHex("#55607A"));
    EXPECT_TRUE(d.world.FindByPath("/Menu/Tabs/Gifts/Dot", true)->activeSelf());

    auto* play = d.Get<JustButton>("/Menu/Play");
    auto* badge = d.Get<RectTransform>("/Menu/Badge");
    ASSERT_TRUE(play && badge);
    d.PastTapGuard();
    EXPECT_EQ(play->mPivotForFX, JustButton::PivotForScale::Bot);
    // Play's RectTransform gives no scale in the data, so 1.1 can only have come from
    // mInitialScale.
    EXPECT_EQ(play->transform().localScale(), (Vector3{1.1f, 1.1f, 1})) << "the rest scale from data";
    // The point repeats Play's anchoredPosition in kMenu; if the button moves there, the press has
    // to move too.
    d.Down(d.Center({0, -600}));
    d.Frame();
    // Pressing shrinks to 0.95 of the rest scale: 1.1 * 0.95 = 1.045. The badge has no scale of
    // its own in the data, so it follows the button's mInitialScale.
    EXPECT_NEAR(badge->transform().localScale().x, 1.1f * 0.95f, 1e-5f) << "the related object found by its path";
    // The button's Bot pivot reaches the related object as well, as the middle of its bottom edge,
    // so the badge shrinks towards that edge.
    EXPECT_EQ(badge->pivot, (Vector2{0.5f, 0}));
}

// "Bottom" merely begins with the valid name "Bot", so this also shows that a name has to match in
// full. The message must name the field and list the accepted names, so that whoever edits the
// scene can correct it.
TEST(UiToolkitComponents, AnUnknownPivotNameIsADataErrorListingTheNames) {
    ToolkitStage d;
    std::string error = d.Build(R"({ "objects": [ { "name": "B", "components": [
        { "RectTransform": {} }, { "JustButton": { "mPivotForFX": "Bottom" } } ] } ] })");
    EXPECT_NE(error.find("mPivotForFX"), std::string::npos) << error;
    // The list is searched for as one piece, so the order of the names and the separators count
    // too. A name inserted among them breaks this check.
    EXPECT_NE(error.find("Bot, Top, TopLeft, BotLeft, TopRight, BotRight, Center"), std::string::npos) << error;
}

}  // namespace
