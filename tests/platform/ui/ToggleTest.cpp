// Toggles: clicks flip them, groups keep them exclusive, the check mark follows.
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiStage.h"
#include "platform/ui/ToggleGroup.h"

using namespace Engine;
using UiTest::Stage;

namespace {

// Builds a row of toggles and taps them through the stage's pointer input, then compares their
// states, check marks and notifications. The constructor creates the toggles, gives each a
// starting state without notifying, attaches a recording handler, then commits and runs a frame so
// the group can settle before the test acts. Taps use the same spacing formula as the layout, so
// an index always finds its own toggle.
struct ToggleRow {
    Stage stage;
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<UIImage*> checks;
    // One list for each toggle, holding the values its handler received in order. An empty list
    // means it was never notified.
    std::vector<std::vector<bool>> heard;

    // A startOn of -1 matches no index and leaves every toggle off. The lists in heard are sized
    // up front because the handlers index into them.
    ToggleRow(int count, bool withGroup, bool allowSwitchOff, int startOn) : heard(static_cast<size_t>(count)) {
        GameObject* row = stage.Box("Row", nullptr, {0, 0}, {1000, 200})->gameObject();
        if (withGroup) {
            group = row->AddComponent<ToggleGroup>();
            group->allowSwitchOff = allowSwitchOff;
        }
        for (int i = 0; i < count; ++i) {
            UIImage* bg = stage.Box("Tab" + std::to_string(i), row, {-300.0f + 300.0f * i, 0}, {200, 200});
            UIImage* check = stage.Box("Check", bg->gameObject(), {0, 0}, {80, 80});
            // The mark lies over the middle of its toggle, where taps land, so it must let
            // pointers through to the background.
            check->raycastTarget = false;
            auto* t = bg->gameObject()->AddComponent<Toggle>();
            // Stays null when the row was built without a group, which leaves the toggle
            // independent.
            t->group = group;
            t->graphic = check;
            t->SetIsOnWithoutNotify(i == startOn);
            // The handler captures this, so the row must stay where it was built and must not be
            // copied or moved.
            t->onValueChanged.push_back([this, i](bool on) { heard[static_cast<size_t>(i)].push_back(on); });
            toggles.push_back(t);
            checks.push_back(check);
        }
        stage.world.Commit();
        stage.Frame();
    }
    void Tap(int i) { stage.Tap(stage.Center({-300.0f + 300.0f * i, 0})); }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (Toggle* t : toggles) out.push_back(t->isOn());
        return out;
    }
};

TEST(Toggle, ClickFlipsAndTheGraphicFollows) {
    ToggleRow row(1, false, false, -1);
    EXPECT_FALSE(row.toggles[0]->isOn());
    EXPECT_EQ(row.checks[0]->canvasRendererColor().a, 0.0f) << "the check mark is hidden while off";
    row.Tap(0);
    EXPECT_TRUE(row.toggles[0]->isOn());
    EXPECT_EQ(row.checks[0]->canvasRendererColor().a, 1.0f);
    row.Tap(0);
    EXPECT_FALSE(row.toggles[0]->isOn());
    // One entry for each tap, which also shows that the silent start was not reported.
    EXPECT_EQ(row.heard[0], (std::vector<bool>{true, false}));
}

TEST(ToggleGroup, SwitchingOneOnSwitchesTheOthersOff) {
    ToggleRow row(3, true, false, 0);
    row.Tap(2);
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, true}));
    // The toggle that the group switched off is notified as well, not just the one tapped.
    EXPECT_EQ(row.heard[0], (std::vector<bool>{false}));
    EXPECT_EQ(row.heard[2], (std::vector<bool>{true}));
    EXPECT_EQ(row.checks[0]->canvasRendererColor().a, 0.0f);
    // Without allowSwitchOff the one that is on stays on, silently.
    row.Tap(2);
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false, true}));
    // Tapping the active toggle again must not repeat the notification.
    EXPECT_EQ(row.heard[2].size(), 1u);
    EXPECT_EQ(row.group->GetFirstActiveToggle(), row.toggles[2]);
}

TEST(ToggleGroup, AllowSwitchOffLetsTheLastOneGoOff) {
    ToggleRow row(2, true, true, 1);
    // Toggle 1 is the only one on, so this tap leaves the group with none.
    row.Tap(1);
    EXPECT_EQ(row.States(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(row.group->AnyTogglesOn());
}

TEST(ToggleGroup, StartsWithExactlyOneOnWhenSwitchOffIsNotAllowed) {
    ToggleRow none(3, true, false, -1);
    EXPECT_EQ(none.States(), (std::vector<bool>{true, false, false})) << "the first is switched on";
    // Two on from the data: the later one wins when it joins the group.
    Stage stage;
    GameObject* row = stage.Box("Row", nullptr, {0, 0}, {600, 200})->gameObject();
    auto* group = row->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    for (int i = 0; i < 2; ++i) {
        auto* t = stage.Box("T" + std::to_string(i), row, {-150.0f + 300.0f * i, 0}, {100, 100})->gameObject()->AddComponent<Toggle>();
        t->group = group;
        // Set silently and before the commit, so both toggles are on when they join and the group
        // has to resolve the conflict itself.
        t->SetIsOnWithoutNotify(true);
        ts.push_back(t);
    }
    stage.world.Commit();
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST(ToggleGroup, ADisabledToggleLeavesItsGroup) {
    ToggleRow row(2, true, false, 0);
    // Deactivating takes the toggle out of the group at once, with no frame needed, and leaves its
    // own state on.
    row.toggles[0]->gameObject()->SetActive(false);
    EXPECT_EQ(row.group->toggles().size(), 1u);
    row.toggles[1]->isOn(true);
    EXPECT_TRUE(row.toggles[0]->isOn()) << "a toggle outside the group is left alone";
    // It returns still switched on, so the group has to switch off the toggle that was turned on
    // meanwhile.
    row.toggles[0]->gameObject()->SetActive(true);
    EXPECT_FALSE(row.toggles[1]->isOn()) << "coming back on, it takes the group";
}

}  // namespace
