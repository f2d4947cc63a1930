// SimpleButton and SimpleTMPButton: the label found once among the children, and the
// label's colour following SetEnable.
#include "ui/SimpleButton.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.h"
#include "platform/ui/UiStage.h"
#include "ui/SimpleTMPButton.h"

using namespace Engine;
using Utilities::Components::SimpleButton;
using Utilities::Components::SimpleTMPButton;

namespace {

// A button with its label two levels down (a face object, then the label).
template <typename B>
struct LabelledButton {
    // Works for both button classes, as `B` is used here only through `AddComponent`; the label
    // getters, which have different names, are called by the tests.
    UiTest::Stage stage;
    B* button = nullptr;
    Text* label = nullptr;
    explicit LabelledButton(bool withLabel) {
        UIImage* bg = stage.Box("Button", nullptr, {0, 0}, {400, 140});
        GameObject* face = stage.Element("Face", bg->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
        if (withLabel) {
            label = stage.Element("Label", face, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
            label->text = "PLAY";
            label->color = {0.2f, 0.4f, 0.8f, 1};
        }
        // The button comes after its label, so a search made at its start would already find it.
        button = bg->gameObject()->AddComponent<B>();
        stage.world.Commit();
        stage.Frame();
    }
};

TEST(SimpleButton, LabelIsSearchedOnceAndKept) {
    LabelledButton<SimpleButton> found(true);
    EXPECT_EQ(found.button->label(), found.label);
    // The second call must give the kept pointer again.
    EXPECT_EQ(found.button->label(), found.label);

    // Nothing found the first time: a label added later is not looked for again.
    LabelledButton<SimpleButton> none(false);
    // This call is the search that finds nothing; its empty result is what the button keeps.
    EXPECT_EQ(none.button->label(), nullptr);
    none.stage.Element("Late", none.button->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
        ->gameObject()
        ->AddComponent<Text>();
    EXPECT_EQ(none.button->label(), nullptr);

    LabelledButton<SimpleTMPButton> tmp(true);
    // Both button classes look for the same `Text` component, so one fixture serves them.
    EXPECT_EQ(tmp.button->labelTMP(), tmp.label);
}

TEST(SimpleTMPButton, SetEnableRecoloursTheLabelOnlyWithTheSwap) {
    const Color active{1, 1, 1, 1};
    const Color inactive{0.6f, 0.6f, 0.6f, 1};
    for (bool swap : {true, false}) {
        const std::string what = swap ? "with the swap" : "without the swap";
        LabelledButton<SimpleTMPButton> b(true);
        // A copy, taken before `SetEnable` can change the label; it is the expected colour when
        // the swap is off.
        const Color original = b.label->color;
        b.button->mFontColorSwap = swap;
        b.button->mFontColorActive = active;
        b.button->mFontColorInactive = inactive;
        b.button->SetEnable(false);
        EXPECT_EQ(b.label->color, swap ? inactive : original) << what;
        EXPECT_TRUE(b.button->GetComponent<UIImage>()->greyscale) << what << ": the button's own disabled look too";
        // With the swap the label does not return to its own colour: it goes from (0.2, 0.4, 0.8)
        // to 0.6 grey, then to the white of `mFontColorActive`. Without it, the first colour stays
        // throughout.
        b.button->SetEnable(true);
        EXPECT_EQ(b.label->color, swap ? active : original) << what;
        EXPECT_FALSE(b.button->GetComponent<UIImage>()->greyscale) << what;
    }
}

}  // namespace
