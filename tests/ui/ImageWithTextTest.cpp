// ImageWithText: the image and label it finds, and the image resized to a new sprite's
// proportions.
#include "ui/ImageWithText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStage.h"
#include "ui/ImageWithBackground.h"

using namespace Engine;
using Utilities::Components::ImageWithBackground;
using Utilities::Components::ImageWithText;
using Resize = ImageWithText::AutoResizeType;

namespace {

// A sprite cut from a square sheet, so only its own rectangle gives its proportions.
SpritePtr SheetSprite(const std::string& name, float width, float height, float pixelsPerUnit = 100.0f) {
    return std::make_shared<Sprite>(name, std::make_shared<Image>(400, 400), pixelsPerUnit, Vector2{0.5f, 0.5f},
                                    RectF(0, 0, width, height));
}

// A holder with its own background image, an "Icon" image of 120 x 80 and a "Count" label.
struct Holder {
    UiTest::Stage stage;
    UIImage* background = nullptr;
    UIImage* icon = nullptr;
    Text* count = nullptr;
    ImageWithText* holder = nullptr;

    Holder() {
        background = stage.Box("Reward", nullptr, {0, 0}, {300, 300});
        RectTransform* label = stage.Element("Count", background->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                             {0, -100}, {200, 60});
        count = label->gameObject()->AddComponent<Text>();
        icon = stage.Box("Icon", background->gameObject(), {0, 20}, {120, 80});
        holder = background->gameObject()->AddComponent<ImageWithBackground>();
        stage.world.Commit();
    }
    Vector2 IconSize() const { return icon->rectTransform()->size(); }
};

void ExpectPointNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(ImageWithText, FindsItsImageAndLabelBelowItAndKeepsThem) {
    Holder h;
    EXPECT_EQ(h.holder->image(), h.icon) << "a child's image, not the holder's own";
    EXPECT_EQ(h.holder->label(), h.count);
    EXPECT_EQ(h.holder->mImg.Get(), h.icon);
    EXPECT_EQ(h.holder->rectTransform(), h.background->rectTransform());

    // Another image put first among the children later does not replace the one found.
    UIImage* other = h.stage.Box("Other", h.background->gameObject(), {0, 0}, {10, 10});
    other->transform().SetSiblingIndex(0);
    h.stage.world.Commit();
    EXPECT_EQ(h.holder->image(), h.icon);

    // A set image is used as it is.
    Holder set;
    UIImage* own = set.stage.Box("Mine", nullptr, {0, 0}, {10, 10});
    set.holder->mImg = own;
    EXPECT_EQ(set.holder->image(), own);
}

TEST(ImageWithText, SetSpriteResizesTheImageToTheSpritesProportions) {
    struct Case {
        const char* name;
        bool autoResize;
        Resize type;
        float fixedSize;
        Vector2 first, second;  // icon sizes after a 200 x 100 sprite, then a 100 x 200 one
        float fixedAfter;
    };
    const std::vector<Case> cases = {
        {"fixed width from the image", true, Resize::FixedWith, 0, {120, 60}, {120, 240}, 120},
        {"fixed height from the image", true, Resize::FixedHeight, 0, {160, 80}, {40, 80}, 80},
        {"fixed width given", true, Resize::FixedWith, 50, {50, 25}, {50, 100}, 50},
        {"fixed height given", true, Resize::FixedHeight, 50, {100, 50}, {25, 50}, 50},
        {"type None", true, Resize::None, 0, {120, 80}, {120, 80}, 0},
        {"auto resize off", false, Resize::FixedWith, 0, {120, 80}, {120, 80}, 0},
    };
    const SpritePtr wide = SheetSprite("wide", 200, 100);
    const SpritePtr tall = SheetSprite("tall", 100, 200, 50.0f);
    for (const Case& c : cases) {
        Holder h;
        h.holder->mAutoReize = c.autoResize;
        h.holder->mAutoReizeType = c.type;
        h.holder->mFixedSize = c.fixedSize;
        h.holder->SetSprite(wide);
        EXPECT_EQ(h.icon->sprite(), wide) << c.name;
        ExpectPointNear(h.IconSize(), c.first, std::string(c.name) + ", first sprite");
        // The size taken from the image is kept, whatever the image becomes.
        h.icon->rectTransform()->sizeDelta = {500, 500};
        h.holder->SetSprite(tall);
        if (c.autoResize && c.type != Resize::None)
            ExpectPointNear(h.IconSize(), c.second, std::string(c.name) + ", second sprite");
        else
            ExpectPointNear(h.IconSize(), {500, 500}, std::string(c.name) + ", left alone");
        EXPECT_EQ(h.holder->mFixedSize, c.fixedAfter) << c.name;
    }
}

TEST(ImageWithText, TheSpritePropertyResizesOnlyForANewSprite) {
    Holder h;
    h.holder->mAutoReize = true;
    h.holder->mAutoReizeType = Resize::FixedWith;
    const SpritePtr wide = SheetSprite("wide", 200, 100);
    h.holder->sprite(wide);
    EXPECT_EQ(h.holder->sprite(), wide);
    ExpectPointNear(h.IconSize(), {120, 60}, "a new sprite");
    h.icon->rectTransform()->sizeDelta = {30, 30};
    h.holder->sprite(wide);
    ExpectPointNear(h.IconSize(), {30, 30}, "the same sprite again");

    // No sprite: the image goes blank and keeps its size.
    h.holder->SetSprite(nullptr);
    EXPECT_EQ(h.icon->sprite(), nullptr);
    ExpectPointNear(h.IconSize(), {30, 30}, "no sprite");
}

}  // namespace
