/*
 * Loads the shipped skin table through the JSON helper and checks its entries against each other
 * and against the stickman rig. Loading and the entry count are asserted first, because the loop
 * and the closing checks need a filled list. The loop also gathers the types and rescue levels it
 * meets into two sets, which the closing checks read.
 */
#include "home/SkinData.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/engine/TextAsset.h"

using Utilities::Common::JsonHelper;

namespace {

// The shipped catalogue is data other Parts index by id and by type: check what they rely on.
TEST(SkinCatalogueTest, ShippedCatalogueHoldsTwentyEightSkinsEveryoneCanWear) {
    Engine::TextAsset text;
    std::string error;
    ASSERT_TRUE(Engine::TextAsset::Load(STICKDUO_ASSET_DIR, "skins", text, error)) << error;
    auto skins = JsonHelper::GetJsonList<SkinData>(text.text());
    ASSERT_TRUE(skins.has_value());
    ASSERT_EQ(skins->size(), 28u);

    auto rig = Engine::SkeletonLibrary::Default().Get("stickman");
    ASSERT_NE(rig, nullptr);
    std::set<int> types;
    std::set<int> rescueLevels;
    for (size_t i = 0; i < skins->size(); ++i) {
        const SkinData& s = (*skins)[i];
        EXPECT_EQ(s.id, static_cast<int>(i)) << "entries are in id order";
        EXPECT_TRUE(s.type >= 1 && s.type <= 3) << "skin " << s.id;
        types.insert(s.type);
        if (s.type == 2) {
            EXPECT_GT(s.level, 0) << "a rescue skin belongs to a level: skin " << s.id;
            // insert reports false for a level already in the set, so a second type 2 skin with
            // the same level fails here.
            EXPECT_TRUE(rescueLevels.insert(s.level).second) << "one rescue skin per level: level " << s.level;
        }
        if (!s.anim.empty()) {
            EXPECT_NE(rig->FindAnimation(s.anim), nullptr) << "skin " << s.id << " celebrates with \"" << s.anim << "\"";
        }
        // Both variants must exist in the rig: skin 7, for example, needs 7_1 and 7_2.
        for (int variant : {1, 2}) {
            std::string name = std::to_string(s.id) + "_" + std::to_string(variant);
            EXPECT_NE(rig->FindSkin(name), nullptr) << "the rig has skin " << name;
        }
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3})) << "every tab holds at least one skin";
    EXPECT_EQ(skins->front().type, 1) << "skin 0, always owned, is premium";
    EXPECT_TRUE(rescueLevels.count(3)) << "Level 3 has a cage and frees a rescue skin";
}

}  // namespace
