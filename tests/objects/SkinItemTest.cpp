/*
 * Checks which skin the pickup offers and what taking it does. The item picks a locked skin while
 * its level loads, so each test sets the unlocked skins, and the random seed where it matters,
 * before calling Play. What was drawn is then read from the item's skinId and compared with the
 * picture shown or with the skins the two stickmen wear.
 */
#include "objects/SkinItem.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "objects/PickupStage.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Unlocks every skin but `locked` (skin 0 is always owned).
void UnlockAllBut(const std::set<int>& locked) {
    // Ids run from 0 to 27, matching the catalogue's 28 entries. The loop starts at 1 because skin
    // 0 needs no unlocking.
    for (int id = 1; id < 28; ++id)
        if (!locked.count(id)) Config::SetUnlockSkin(id);
}

// Keeps the order of the input, so comparing the result also checks the catalogue order.
std::vector<int> Ids(const std::vector<SkinData>& skins) {
    std::vector<int> ids;
    for (const SkinData& s : skins) ids.push_back(s.id);
    return ids;
}

TEST(SkinItem, OffersOnlyLockedSkinsDrawnAnewOnEveryLoadWithTheirPicture) {
    PickupTest::Stage s;
    const std::set<int> locked{5, 17, 26};
    UnlockAllBut(locked);
    std::set<int> offered;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeded before Play, since the draw happens during the load. Fixed seeds make the same
        // draws come up on every run.
        Config::SeedSharedGenerator(seed);
        s.Play("Level 4");
        const SkinItem* item = s.Get<SkinItem>("/SkinItem");
        ASSERT_TRUE(s.Active("/SkinItem"));
        ASSERT_EQ(item->skinDatas.size(), 28u) << "the whole catalogue";
        EXPECT_TRUE(locked.count(item->skinId)) << item->skinId;
        ASSERT_EQ(item->imgSkins.size(), 28u) << "one picture per skin id";
        // The picture list is indexed by skin id, which the size check above makes valid for ids 0
        // to 27.
        EXPECT_EQ(s.Get<Engine::SpriteRenderer>("/SkinItem/Art/Picture")->spriteName,
                  item->imgSkins[static_cast<size_t>(item->skinId)]);
        offered.insert(item->skinId);
    }
    EXPECT_GT(offered.size(), 1u) << "two loads may offer two skins";
}

TEST(SkinItem, WithEverySkinUnlockedItHidesItself) {
    PickupTest::Stage s;
    UnlockAllBut({});
    s.Play("Level 4");
    EXPECT_FALSE(s.Active("/SkinItem"));
    // Skin 1 is itself unlocked here, so a skinId of 1 does not mean that it is on offer; the
    // hidden item is what tells.
    EXPECT_EQ(s.Get<SkinItem>("/SkinItem")->skinId, 1) << "kept at its default";
    s.Touch("/StickmanBlue", "/SkinItem");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "nothing to offer, no video";
}

// The locked skins by type, in catalogue order (types: 1 = 0..6, 2 = 7..16, 3 = 17..27).
struct LockedCase {
    // -1 asks for all types, and 4 is a type that no skin has, which gives an empty list.
    int type;
    std::vector<int> want;
};

TEST(SkinItem, GetSkinDatasNotUnlockedFiltersByTypeInCatalogueOrder) {
    PickupTest::Stage s;
    // Leaves 5, 6, 8, 17, 26 and 27 locked. Type 2 covers 7 to 16, so only 8 remains for it.
    for (int id : {1, 2, 3, 4, 7, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25}) Config::SetUnlockSkin(id);
    s.Play("Level 4");
    const SkinItem* item = s.Get<SkinItem>("/SkinItem");
    const LockedCase cases[] = {
        {-1, {5, 6, 8, 17, 26, 27}},
        {1, {5, 6}},
        {2, {8}},
        {3, {17, 26, 27}},
        {4, {}},
    };
    for (const LockedCase& c : cases) EXPECT_EQ(Ids(item->GetSkinDatasNotUnlocked(c.type)), c.want) << "type " << c.type;
}

TEST(SkinItem, AFreeSkinDressesBothStickmenForThisLevelOnly) {
    PickupTest::Stage s;
    s.Play("Level 4");
    auto* item = s.Get<SkinItem>("/SkinItem");
    item->byAds = false;
    // The skin is drawn at random, so the expected names are built from the id: 17 would give
    // "17_1" on the blue stickman and "17_2" on the red one, though only the red one touches the
    // item.
    const int id = item->skinId;
    s.Touch("/StickmanRed", "/SkinItem");
    EXPECT_FALSE(s.Active("/SkinItem"));
    EXPECT_EQ(s.Find("/StickmanBlue/Model")->GetComponent<Engine::SkeletonAnimation>()->initialSkinName, std::to_string(id) + "_1");
    EXPECT_EQ(s.Find("/StickmanRed/Model")->GetComponent<Engine::SkeletonAnimation>()->initialSkinName, std::to_string(id) + "_2");
    EXPECT_FALSE(Config::GetUnlockSkin(id)) << "worn, not owned";
}

}  // namespace
