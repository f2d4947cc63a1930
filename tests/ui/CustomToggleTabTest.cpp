// CustomToggleTab: the look follows the on state, the group's highlight follows the
// selected tab in the same frame, and a locked tab stays as it is.
#include "ui/CustomToggleTab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiStage.h"
#include "ui/CustomToggleGroup.h"

using namespace Engine;
using Utilities::Components::CustomToggleGroup;
using Utilities::Components::CustomToggleTab;

namespace {

const Color kBgOn{1.0f, 0.8f, 0.2f, 1};
const Color kBgOff{0.3f, 0.3f, 0.4f, 1};
const Color kTextOn{0.1f, 0.1f, 0.1f, 1};
const Color kTextOff{0.9f, 0.9f, 0.9f, 1};
// The two sizes differ on both axes, so a highlight sized before its tab was restyled would show
// as 200 x 120 instead of 260 x 150.
const Vector2 kSizeOn{260, 150};
const Vector2 kSizeOff{200, 120};

// Three tabs in a row under a CustomToggleGroup whose highlight is drawn behind them;
// each tab has every switch on, a label and an extra label, and an icon per state.
struct TabRow {
    UiTest::Stage stage;
    CustomToggleGroup* group = nullptr;
    RectTransform* highlight = nullptr;
    std::vector<CustomToggleTab*> tabs;
    // Three empty lists, one per tab: 3 does not convert implicitly to a vector<bool>, so it is
    // taken as the count. The listeners index into these without growing them.
    std::vector<std::vector<bool>> heard{3};
    int lockClicks = 0;

    // `startOn` and `locked` are tab indices; the default -1 matches no tab, so none is locked.
    explicit TabRow(int startOn = 0, int locked = -1) {
        UiTest::SolidSprite("test/tab/on", "#FFFFFF");
        UiTest::SolidSprite("test/tab/off", "#808080");
        GameObject* row = stage.Box("Tabs", nullptr, {0, 0}, {1000, 300}, {0, 0, 0, 0})->gameObject();
        group = row->AddComponent<CustomToggleGroup>();
        // 10 x 10 matches neither tab size, so the highlight can only pass ExpectHighlightOn after
        // the group has resized it.
        UIImage* hl = stage.Box("Highlight", row, {0, 0}, {10, 10});
        // Keeps the highlight out of the hit test, so it cannot take a tap meant for a tab.
        hl->raycastTarget = false;
        highlight = hl->gameObject()->GetComponent<RectTransform>();
        group->dynamicBackground = highlight;
        for (int i = 0; i < 3; ++i) {
            UIImage* bg = stage.Box("Tab" + std::to_string(i), row, {X(i), 0}, kSizeOff);
            auto* tab = bg->gameObject()->AddComponent<CustomToggleTab>();
            tab->group = group;
            tab->imgBackground = bg;
            tab->txtLabel = Label(bg->gameObject(), "Label");
            tab->additionalLabels = {Label(bg->gameObject(), "Count")};
            tab->contentsInActive = {stage.Element("OnIcon", bg->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20})};
            tab->contentsInDeactive = {stage.Element("OffIcon", bg->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20})};
            tab->enableBgSpriteSwitch = true;
            tab->sptActiveBackground = "test/tab/on";
            tab->sptInactiveBackground = "test/tab/off";
            tab->enableBgColorSwitch = true;
            tab->colorActiveBackground = kBgOn;
            tab->colorInactiveBackground = kBgOff;
            tab->enableTextColorSwitch = true;
            tab->colorActiveText = kTextOn;
            tab->colorInactiveText = kTextOff;
            tab->enableSizeSwitch = true;
            tab->sizeActive = kSizeOn;
            tab->sizeDeactive = kSizeOff;
            tab->enableFontSizeSwitch = true;
            tab->fontSizeActive = 48;
            tab->fontSizeInactive = 36;
            tab->isLocked = i == locked;
            tab->OnClickOnLock = [this] { ++lockClicks; };
            // Set silently, and before the listener below is added, so `heard` holds only changes
            // made after the row is built.
            tab->SetIsOnWithoutNotify(i == startOn);
            // `i` is captured by value because each listener outlives its loop pass; `this` ties
            // the row to its address, so a TabRow must not be copied or moved.
            tab->onValueChanged.push_back([this, i](bool on) { heard[static_cast<size_t>(i)].push_back(on); });
            tabs.push_back(tab);
        }
        stage.world.Commit();
        stage.Frame();
    }
    // Centres at -320, 0 and 320. A selected tab beside an unselected one leaves 320 - 130 - 100 =
    // 90 between them, so growing to the active size does not make them overlap.
    static float X(int i) { return -320.0f + 320.0f * static_cast<float>(i); }
    Text* Label(GameObject* parent, const std::string& name) {
        return stage.Element(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
    }
    // Clicks by object path instead of screen position, so the names given in the constructor have
    // to stay "Tab0" to "Tab2". The result is returned so that a test can stop on a failed click
    // with ASSERT_TRUE.
    bool Click(int i) {
        std::string error;
        bool ok = stage.ui->Click("/Canvas/Tabs/Tab" + std::to_string(i), error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // Every restyled property of tab `i` shows the look of `on`.
    void ExpectLook(int i, bool on) {
        CustomToggleTab* t = tabs[static_cast<size_t>(i)];
        const std::string what = "tab " + std::to_string(i) + (on ? " on" : " off");
        EXPECT_EQ(t->isOn(), on) << what;
        EXPECT_EQ(t->contentsInActive[0]->gameObject()->activeSelf(), on) << what;
        EXPECT_EQ(t->contentsInDeactive[0]->gameObject()->activeSelf(), !on) << what;
        EXPECT_EQ(t->imgBackground->spriteName, on ? "test/tab/on" : "test/tab/off") << what;
        EXPECT_EQ(t->imgBackground->color, on ? kBgOn : kBgOff) << what;
        EXPECT_EQ(t->GetComponent<RectTransform>()->size(), on ? kSizeOn : kSizeOff) << what;
        // A braced list in a range-for needs one element type, hence the explicit Ref<Text> round
        // txtLabel.
        for (const Ref<Text>& label : {Ref<Text>(t->txtLabel), t->additionalLabels[0]}) {
            EXPECT_EQ(label->color, on ? kTextOn : kTextOff) << what << " " << label->gameObject()->name();
            EXPECT_EQ(label->fontSize, on ? 48.0f : 36.0f) << what << " " << label->gameObject()->name();
        }
    }
    // Compares with the tab's current place and size, not with constants, so it proves only that
    // the two agree; ExpectLook checks the tab's own size. The positions compare directly because
    // highlight and tabs share the row as parent.
    void ExpectHighlightOn(int i) {
        RectTransform* tab = tabs[static_cast<size_t>(i)]->GetComponent<RectTransform>();
        EXPECT_EQ(highlight->anchoredPosition(), tab->anchoredPosition()) << "highlight behind tab " << i;
        EXPECT_EQ(highlight->size(), tab->size()) << "highlight behind tab " << i;
    }
};

TEST(CustomToggleTab, StartsStyledFromItsStateWithTheHighlightBehindTheSelectedTab) {
    TabRow row(1);
    EXPECT_EQ(row.tabs[1]->customGroup(), row.group);
    row.ExpectLook(0, false);
    // Tab 1 was built at kSizeOff and turned on silently, so its active look has to come from the
    // component applying its state at start, not from a change notification.
    row.ExpectLook(1, true);
    row.ExpectLook(2, false);
    row.ExpectHighlightOn(1);
}

TEST(CustomToggleTab, SelectingATabMovesTheHighlightInTheSameFrame) {
    TabRow row(0);
    ASSERT_TRUE(row.Click(2));
    // No frame in between: the click itself restyled both tabs and moved the highlight.
    row.ExpectLook(0, false);
    row.ExpectLook(2, true);
    row.ExpectHighlightOn(2);
    EXPECT_EQ(row.highlight->size(), kSizeOn) << "sized after the tab took its active size";
    // One entry each: the tab that was on hears false once and the clicked one hears true once,
    // with no repeats from the group switching them.
    EXPECT_EQ(row.heard[0], (std::vector<bool>{false}));
    EXPECT_EQ(row.heard[2], (std::vector<bool>{true}));

    // Through a finger as well.
    row.stage.Tap(row.stage.Center({TabRow::X(1), 0}));
    row.ExpectLook(1, true);
    row.ExpectLook(2, false);
    row.ExpectHighlightOn(1);
}

TEST(CustomToggleTab, ALockedTabDoesNotSwitchAndRunsItsLockCallback) {
    TabRow row(0, 2);
    // The click still has to reach the locked tab and report success; the lock shows in what the
    // tab does with it, not in a failed click.
    ASSERT_TRUE(row.Click(2));
    EXPECT_EQ(row.lockClicks, 1);
    row.ExpectLook(0, true);
    row.ExpectLook(2, false);
    row.ExpectHighlightOn(0);
    // Neither tab was notified, so the selected tab was not switched off and on again on the way.
    EXPECT_TRUE(row.heard[0].empty());
    EXPECT_TRUE(row.heard[2].empty());
    // Unlocked, the same click switches it.
    row.tabs[2]->isLocked = false;
    ASSERT_TRUE(row.Click(2));
    // Still 1 from the locked click: the unlocked click took the normal path and did not run the
    // lock callback.
    EXPECT_EQ(row.lockClicks, 1);
    row.ExpectLook(2, true);
}

TEST(CustomToggleTab, ADisabledTabStopsListeningAndRestylesWhenEnabledAgain) {
    TabRow row(0);
    CustomToggleTab* tab = row.tabs[1];
    tab->enabled(false);
    tab->isOn(true);  // out of the group while disabled: only its own value changes
    // Tab 1 now has the value on but keeps the look it was given while off, 200 x 120, and tab 0
    // stays selected in the group.
    EXPECT_EQ(tab->GetComponent<RectTransform>()->size(), kSizeOff) << "not restyled while disabled";
    EXPECT_EQ(tab->imgBackground->color, kBgOff);
    row.ExpectHighlightOn(0);

    tab->enabled(true);
    row.ExpectLook(1, true);
    row.ExpectHighlightOn(1);
    // Tabs 0 and 1 were both on while tab 1 was out of the group. Enabling tab 1 settles that in
    // its favour: it keeps its value and tab 0 is switched off.
    row.ExpectLook(0, false) ;
    // Enabled twice over, it still restyles once per change and keeps working.
    tab->enabled(false);
    tab->enabled(true);
    // Tab 1 was on through the disable and enable above, so this click also proves it is back in
    // the group: selecting tab 2 has to switch it off.
    ASSERT_TRUE(row.Click(2));
    row.ExpectLook(1, false);
    row.ExpectLook(2, true);
}

}  // namespace
