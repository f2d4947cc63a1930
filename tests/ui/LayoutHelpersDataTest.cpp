// The layout helpers built from scene data: fields and enumerations bind by the names
// the scenes use, the helpers run when the scene starts, and the operations bound for
// data-bound events reach the real ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStage.h"
#include "ui/DataScene.h"
#include "ui/ContentRectSizeFilter.h"
#include "ui/HorizontalAlignmentUI.h"
#include "ui/ImageWithBackground.h"
#include "ui/ImageWithText.h"
#include "ui/ResolutionFixer.h"

using namespace Engine;
using namespace Utilities::Components;

namespace {

// References are paths from the object that holds the component: "." is that object and "./Icon"
// its child. Keys and enumeration names must match the bound ones letter for letter. A and B start
// at (999, 999), Content at 1 x 1 and the camera at size 3, so the different values checked later
// show that the helpers ran.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "components": [ { "Camera": { "orthographicSize": 3 } },
                                           { "ResolutionFixer": { "camera": "." } } ] },
  { "name": "Menu", "components": [ { "Canvas": {} } ], "children": [
    { "name": "Row",
      "components": [ { "RectTransform": { "sizeDelta": [1000, 200] } },
                      { "HorizontalAlignmentUI": { "maxContainerWidth": 1000, "alignmentType": "Center",
                                                   "cellDistance": 120, "tweenTime": 0.5, "autoWhenStart": true,
                                                   "yOffset": 0 } } ],
      "children": [
        { "name": "A", "components": [ { "RectTransform": { "anchoredPosition": [999, 999] } } ] },
        { "name": "B", "components": [ { "RectTransform": { "anchoredPosition": [999, 999] } } ] } ] },
    { "name": "Scroll",
      "components": [ { "RectTransform": { "sizeDelta": [600, 800] } },
                      { "ContentRectSizeFilter": { "m_Content": "./Content", "m_ChildPosOffset": [1, 2],
                                                   "m_ContentSizeBonus": [10, 20] } } ],
      "children": [
        { "name": "Content", "components": [ { "RectTransform": { "sizeDelta": [1, 1] } } ], "children": [
          { "name": "Item", "components": [ { "RectTransform": { "anchoredPosition": [100, 50],
                                                                  "sizeDelta": [100, 100] } } ] } ] } ] },
    { "name": "Grid",
      "components": [ { "RectTransform": { "sizeDelta": [1000, 500] } },
                      { "GridLayoutGroup": { "cellSize": [400, 400] } },
                      { "UIGridScaler": { "mGridLayoutGroup": ".", "autoScaleWidth": true, "cellMinWidth": 20,
                                          "cellMaxWidth": 30, "autoScaleHeight": true, "cellMinHeight": 10,
                                          "cellMaxHeight": 40 } } ] },
    { "name": "Reward",
      "components": [ { "RectTransform": { "sizeDelta": [300, 300] } }, { "Image": {} },
                      { "ImageWithBackground": { "mImg": "./Icon", "mTxt": "./Count", "mAutoReize": true,
                                                 "mAutoReizeType": "FixedHeight", "mFixedSize": 64,
                                                 "mImgBackground": "." } } ],
      "children": [
        { "name": "Count", "components": [ { "RectTransform": {} }, { "Text": {} } ] },
        { "name": "Icon", "components": [ { "RectTransform": {} }, { "Image": {} } ] } ] },
    { "name": "Holder", "components": [ { "RectTransform": {} },
                                        { "ImageWithText": { "mAutoReizeType": "FixedWith" } } ] }
  ] }
] })";

struct DataStage : DataScene<UiTest::Stage> {
    // Calls the operation `method` bound for data-bound events under `type` on `target`.
    void CallBound(const std::string& type, const std::string& method, Component& target) {
        const ComponentType* t = registry.Find(type);
        ASSERT_NE(t, nullptr) << type;
        // A failed ASSERT leaves only CallBound, not the test that called it. It still keeps a
        // missing binding from being dereferenced below.
        const ComponentType::Binder* binder = t->FindMethod(method);
        ASSERT_NE(binder, nullptr) << type << "." << method;
        // Calling takes two steps: the binder turns the JSON argument into a callable, which is
        // then run on the target. The argument is a null JSON value because the operations used
        // here take none.
        LoadContext ctx;
        (*binder)(nlohmann::json(), ctx)(target);
    }
};

TEST(LayoutHelpersData, BuiltFromDataTheyRunAndTheirOperationsAreCallable) {
    DataStage d;
    // Build returns the error text, so an empty string means that the whole scene was bound.
    ASSERT_EQ(d.Build(kScene), "");
    d.Frame();

    auto* row = d.Get<HorizontalAlignmentUI>("/Menu/Row");
    auto* a = d.Get<RectTransform>("/Menu/Row/A");
    auto* b = d.Get<RectTransform>("/Menu/Row/B");
    ASSERT_TRUE(row && a && b);
    EXPECT_EQ(row->tweenTime, 0.5f);
    // Two cells 120 apart and centred on the row lie at -60 and +60, whatever positions the data
    // gave them.
    EXPECT_EQ(a->anchoredPosition(), (Vector2{-60, 0})) << "aligned when the scene started";
    EXPECT_EQ(b->anchoredPosition(), (Vector2{60, 0}));
    // A is moved away first; otherwise the check after Align would pass even if the bound call did
    // nothing.
    a->anchoredPosition({5, 5});
    d.CallBound("HorizontalAlignmentUI", "Align", *row);
    EXPECT_EQ(a->anchoredPosition(), (Vector2{-60, 0})) << "Align from an event";

    auto* camera = d.Get<Camera>("/Main Camera");
    auto* fixer = d.Get<ResolutionFixer>("/Main Camera");
    ASSERT_TRUE(camera && fixer);
    // The orthographic size is half the visible height. The expected values are 1920 / 200 = 9.6
    // and, after the change of screen below, 2400 / 200 = 12.
    EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-5f) << "matched when enabled";
    d.ui->screenSize(1080, 2400);
    d.CallBound("ResolutionFixer", "Match", *fixer);
    EXPECT_NEAR(camera->orthographicSize, 12.0f, 1e-5f);

    // The cell limits are percentages of the grid's own size. A 400-wide cell is 40 % of 1000 and
    // is cut to 30 %, that is 300; a 400-high one is 80 % of 500 and is cut to 40 %, that is 200.
    EXPECT_EQ(d.Get<GridLayoutGroup>("/Menu/Grid")->cellSize, (Vector2{300, 200}));

    auto* scroll = d.Get<ContentRectSizeFilter>("/Menu/Scroll");
    auto* content = d.Get<RectTransform>("/Menu/Scroll/Content");
    ASSERT_TRUE(scroll && content);
    EXPECT_EQ(scroll->m_ChildPosOffset, (Vector2{1, 2}));
    d.CallBound("ContentRectSizeFilter", "AutoSize", *scroll);
    // The item's centre (100, 50) plus half its size of 100 gives the corner (150, 100), and the
    // bonus (10, 20) is added to that.
    EXPECT_EQ(content->size(), (Vector2{160, 120})) << "the item's corner (150, 100) plus the bonus";
    d.CallBound("ContentRectSizeFilter", "RepositionChildren", *scroll);
    // This operation moves the item itself, which the data had placed at (100, 50).
    EXPECT_EQ(d.Get<RectTransform>("/Menu/Scroll/Content/Item")->anchoredPosition(), (Vector2{25, 0}));

    auto* reward = d.Get<ImageWithBackground>("/Menu/Reward");
    ASSERT_NE(reward, nullptr);
    // "." is resolved to the component type the field needs, so the same kind of path gives an
    // image here and a camera for ResolutionFixer.
    EXPECT_EQ(reward->mImgBackground.Get(), d.Get<UIImage>("/Menu/Reward"));
    EXPECT_EQ(reward->label(), d.Get<Text>("/Menu/Reward/Count"));
    reward->SetSprite(std::make_shared<Sprite>("tall", std::make_shared<Image>(100, 200)));
    // The height is held at the 64 from the data, and the width follows the 100 x 200 sprite: 64 *
    // 100 / 200 = 32.
    EXPECT_EQ(d.Get<RectTransform>("/Menu/Reward/Icon")->size(), (Vector2{32, 64}));

    // The enumerator is spelled FixedWith in the data and in the code, and it binds by exactly
    // that name.
    EXPECT_EQ(d.Get<ImageWithText>("/Menu/Holder")->mAutoReizeType, ImageWithText::AutoResizeType::FixedWith);
}

}  // namespace
