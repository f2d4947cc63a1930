// The prisoners' cage on the fixture cage levels (tests/fixtures/exits/scenes/Level 3 and
// Level 4), the shipped Cage placed by position, with the shipped stickmen: the prisoners'
// rescue skin, the keys handed over and taken back, the door opening only with every key
// in, its moves stopped where they are, and a cage asking for one key.
#include "level/StickmanCageFinishLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Config.h"
#include "level/ExitStage.h"
#include "level/StickmanHUD.h"
#include "level/StickmanWaveHand.h"
#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonData.h"
#include "platform/anim/skeleton/TrackEntry.h"
#include "platform/engine/LogCapture.h"
#include "platform/kit/character/Character.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace ExitTest;
using Engine::Vector3;

constexpr const char* kCage = "/Cage";
constexpr const char* kDoor = "/Cage/Door";
constexpr const char* kKeys[2] = {"/Cage/Lock/KeyBlue", "/Cage/Lock/KeyRed"};
constexpr const char* kHudKeys[2] = {"/LevelSystems/HUD/Key0", "/LevelSystems/HUD/Key1"};
constexpr const char* kStickmen[2] = {kBlue, kRed};
constexpr float kInCage = 3.0f;
constexpr float kAway = -4.0f;

struct CageStage : ExitStage {
    explicit CageStage(const std::string& scene = "Level 3") {
        Load(scene);
        cage = Get<StickmanCageFinishLevel>(kCage);
    }
    bool Open(int order) const { return Manager()->openedGates.at(static_cast<size_t>(order)); }
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    Vector3 At(const std::string& path) const { return Find(path)->transform().position(); }
    // The stickman of `order` walks into the cage with its key, holding control to do so.
    void HandIn(int order) {
        if (order == 1) Swap();
        PlaceAt(kStickmen[order], kInCage - 0.6f + 1.2f * static_cast<float>(order));
        if (order == 1) Swap();  // red stays in the cage as an AI
    }
    StickmanCageFinishLevel* cage = nullptr;
};

void GiveBothKeys(CageStage& s) {
    s.Manager()->PickedKey(0, {0, 0, 0});
    s.Manager()->PickedKey(1, {0, 0, 0});
    s.Seconds(1.0);  // the HUD icons at rest
}

TEST(StickmanCageFinishLevel, PrisonersWearTheLevelsRescueSkinOrSkinZero) {
    struct Case {
        const char* scene;
        int rescueId;
    } cases[] = {{"Level 3", 7}, {"Level 4", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        CageStage s(c.scene);
        ASSERT_NE(s.cage, nullptr);
        EXPECT_EQ(s.cage->skinDatas.size(), 28u) << "the shipped catalogue";
        EXPECT_EQ(s.cage->rescueSkinId, c.rescueId);
        ASSERT_EQ(s.cage->skin.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const std::string want = std::to_string(c.rescueId) + "_" + std::to_string(i + 1);
            EXPECT_EQ(s.cage->skin[i]->skeleton()->skinName(), want);
            EXPECT_FALSE(s.Shown(kKeys[i])) << "keys show only once handed over";
        }
    }
    // The rule itself, on a catalogue of its own: the first entry of the level, else 0.
    std::vector<SkinData> catalogue{{4, 2, "", 9, 0}, {5, 2, "", 3, 0}, {6, 2, "", 3, 0}};
    EXPECT_EQ(StickmanCageFinishLevel::RescueSkinFor(catalogue, 3), 5);
    EXPECT_EQ(StickmanCageFinishLevel::RescueSkinFor(catalogue, 9), 4);
    EXPECT_EQ(StickmanCageFinishLevel::RescueSkinFor(catalogue, 2), 0);
    EXPECT_EQ(StickmanCageFinishLevel::RescueSkinFor({}, 3), 0);
}

TEST(StickmanCageFinishLevel, TheCelebrationsAreAnimationsOfTheRig) {
    CageStage s;
    ASSERT_FALSE(s.cage->skinAnimWinNames.empty());
    const Engine::SkeletonData& rig = s.cage->skin[0]->skeleton()->data();
    for (const std::string& name : s.cage->skinAnimWinNames) EXPECT_NE(rig.FindAnimation(name), nullptr) << name;
}

TEST(StickmanCageFinishLevel, TheFirstKeyWaitsInTheCageAndTheSecondOpensIt) {
    CageStage s;
    Config::SeedSharedGenerator(5);
    GiveBothKeys(s);
    const Vector3 rest = s.cage->keyPos[0];
    EXPECT_NEAR(rest.x, s.At("/Cage/Lock").x - 0.48f, 1e-4) << "the key's place in the lock plate";

    s.HandIn(0);
    EXPECT_TRUE(s.Shown(kKeys[0]));
    EXPECT_FALSE(s.Shown(kKeys[1]));
    EXPECT_FALSE(s.Shown(kHudKeys[0])) << "the HUD icon leaves for the cage";
    EXPECT_TRUE(s.Shown(kHudKeys[1]));
    EXPECT_TRUE(s.cage->keyIndex[0]);
    s.Seconds(1.0);
    EXPECT_NEAR(s.At(kKeys[0]).x, rest.x, 0.02);
    EXPECT_NEAR(s.At(kKeys[0]).y, rest.y, 0.02);
    EXPECT_NEAR(s.LocalY(kDoor), 0.0f, 1e-3) << "one key of two keeps the door shut";
    EXPECT_FALSE(s.Open(0) || s.Open(1));

    s.HandIn(1);
    EXPECT_TRUE(s.Shown(kKeys[1]));
    EXPECT_TRUE(s.Open(0) && s.Open(1)) << "both exits of the level reported open";
    EXPECT_TRUE(s.Manager()->leaving()) << "the level is won";
    for (const auto& prisoner : s.cage->skin) {
        auto entry = prisoner->state()->GetCurrent(0);
        ASSERT_TRUE(entry);
        const auto& names = s.cage->skinAnimWinNames;
        EXPECT_NE(std::find(names.begin(), names.end(), prisoner->state()->CurrentAnimationName(0)), names.end());
        EXPECT_TRUE(entry->loop);
    }
    EXPECT_NE(s.cage->wavingHand(), nullptr) << "the last one in waves";
    s.Seconds(1.1);
    EXPECT_NEAR(s.LocalY(kDoor), StickmanCageFinishLevel::kOpenY, 1e-3);
}

TEST(StickmanCageFinishLevel, EitherStickmanWalkingOutTakesItsKeyBack) {
    for (int order : {0, 1}) {
        SCOPED_TRACE(order == 0 ? "blue" : "red");
        CageStage s;
        GiveBothKeys(s);
        // A third exit still shut keeps the level going after the cage opens.
        s.Manager()->openedGates = {false, false, false};
        const int other = 1 - order;
        s.HandIn(other);
        s.HandIn(order);  // both in: the door opens
        ASSERT_TRUE(s.Open(0) && s.Open(1));
        s.Seconds(0.9);
        const float doorBefore = s.LocalY(kDoor);
        ASSERT_GT(doorBefore, 0.5f);

        s.PlaceAt(kStickmen[order], kAway);
        EXPECT_FALSE(s.cage->keyIndex[order]);
        EXPECT_TRUE(s.cage->keyIndex[other]) << "the other key stays in";
        EXPECT_FALSE(s.Shown(kKeys[order]));
        EXPECT_TRUE(s.Shown(kKeys[other]));
        EXPECT_TRUE(s.Shown(kHudKeys[order])) << "the key flies back to the HUD";
        EXPECT_TRUE(s.Manager()->HasKey(order)) << "still the stickman's key";
        EXPECT_FALSE(s.Open(0) || s.Open(1));
        EXPECT_LE(s.LocalY(kDoor), doorBefore + 1e-3);
        s.Seconds(0.8);
        EXPECT_NEAR(s.LocalY(kDoor), 0.0f, 1e-3);
        EXPECT_NEAR(s.Find(kHudKeys[order])->GetComponent<Engine::RectTransform>()->anchoredPosition().x,
                    s.Manager()->hud->keyPos[order].x, 0.5);
    }
}

TEST(StickmanCageFinishLevel, AKeyTakenBackMidFlightLeavesFromWhereItIs) {
    CageStage s;
    GiveBothKeys(s);
    s.HandIn(0);
    s.Frames(6);  // the key on its way in
    const Vector3 rest = s.cage->keyPos[0];
    const Vector3 midway = s.At(kKeys[0]);
    ASSERT_GT(std::fabs(midway.y - rest.y) + std::fabs(midway.x - rest.x), 0.1f);

    s.PlaceAt(kBlue, kAway);
    const Vector3 left = s.At(kKeys[0]);
    s.Seconds(1.0);
    const Vector3 later = s.At(kKeys[0]);
    EXPECT_NEAR(later.x, left.x, 1e-4) << "the flight in is stopped, not left to go on hidden";
    EXPECT_NEAR(later.y, left.y, 1e-4);

    // Handed in again: it flies from under the HUD icon to its place, and stays there.
    s.HandIn(0);
    s.Seconds(1.0);
    EXPECT_NEAR(s.At(kKeys[0]).x, rest.x, 0.02);
    EXPECT_NEAR(s.At(kKeys[0]).y, rest.y, 0.02);
}

TEST(StickmanCageFinishLevel, EachDoorMoveStopsTheLastWhereItIs) {
    CageStage s;
    GiveBothKeys(s);
    // A third exit still shut keeps the level going after the cage opens.
    s.Manager()->openedGates = {false, false, false};
    s.HandIn(0);
    s.HandIn(1);
    ASSERT_FALSE(s.Manager()->leaving());
    s.Seconds(0.1);  // the 1 s in-expo rise has barely begun
    const float risen = s.LocalY(kDoor);
    ASSERT_LT(risen, 0.1f);

    s.PlaceAt(kBlue, kAway);
    EXPECT_NEAR(s.LocalY(kDoor), risen, 0.05f) << "the drop starts where the door was";
    // The drop (0.7 s) ends before the rise would have (1 s): left running, the rise
    // would pull the door up again.
    s.Seconds(1.2);
    EXPECT_NEAR(s.LocalY(kDoor), 0.0f, 1e-3);
    EXPECT_FALSE(s.Open(0) || s.Open(1));
}

TEST(StickmanCageFinishLevel, ACageAskingForOneKeyOpensWithIt) {
    CageStage s("Level 4");
    Engine::LogCapture log;
    s.cage->OderPlayerType = {0};
    s.Manager()->openedGates = {false};  // a one-stickman level
    GiveBothKeys(s);

    // Red's key is not asked for: red walking in hands nothing over.
    s.Swap();
    s.PlaceAt(kRed, kInCage);
    EXPECT_FALSE(s.cage->keyIndex[1]);
    EXPECT_TRUE(s.Shown(kHudKeys[1]));
    s.Swap();

    s.PlaceAt(kBlue, kInCage - 0.6f);
    EXPECT_TRUE(s.Open(0));
    EXPECT_TRUE(s.Manager()->leaving());
    // The shipped cage's events still call GateOpen(1): reported, nothing more.
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "GateOpen: no exit index 1"));
}

}  // namespace
