// Scroll list items: the row index they keep, and the trial item's name and label.
#include "ui/OptimizedScrollItem.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "ui/OptimizedScrollItemTest.h"

using namespace Engine;
using Utilities::Components::OptimizedScrollItem;
using Utilities::Components::OptimizedScrollItemTest;

namespace {

// Drives scroll items through UpdateContent in a world that is never committed, first the plain
// item and then the derived one. The plain item reports row -1 until its first update and leaves
// its object's name alone. The derived item is updated through a base pointer, so its renaming and
// label text depend on virtual dispatch.
TEST(OptimizedScrollItem, UpdateContentKeepsTheRowAndTheTrialItemShowsIt) {
    World world;
    auto* plain = world.CreateGameObject("Row")->AddComponent<OptimizedScrollItem>();
    EXPECT_EQ(plain->Index(), -1);
    plain->UpdateContent(3);
    EXPECT_EQ(plain->Index(), 3);
    EXPECT_EQ(plain->gameObject()->name(), "Row");

    GameObject* go = world.CreateGameObject("Row");
    auto* label = go->AddComponent<Text>();
    label->text = "-";
    auto* trial = go->AddComponent<OptimizedScrollItemTest>();
    trial->mTxtIndex = label;
    OptimizedScrollItem* asItem = trial;  // the list knows only the base
    asItem->UpdateContent(7);
    EXPECT_EQ(trial->Index(), 7);
    EXPECT_EQ(go->name(), "7");
    EXPECT_EQ(label->text, "7");

    // mTxtIndex stays unset here: the update must still rename the object and keep the row.
    auto* unlabeled = world.CreateGameObject("Row")->AddComponent<OptimizedScrollItemTest>();
    unlabeled->UpdateContent(12);
    EXPECT_EQ(unlabeled->gameObject()->name(), "12");
    EXPECT_EQ(unlabeled->Index(), 12);
}

}  // namespace
