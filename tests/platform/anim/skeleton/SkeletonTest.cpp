/*
 * Checks a skeleton without any animation or drawing: where bones end up, what slots show and what
 * a change of skin keeps. The first two tests use the tiny test rig, whose positions can be worked
 * out by hand, and the last uses the stickman for its many skins. Poses, flips and scales only
 * reach the world positions through UpdateWorldTransform, so each change is followed by that call
 * before anything is read.
 */
#include "platform/anim/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "SkeletonTestRig.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/engine/LogCapture.h"

using namespace Engine;

namespace {

void ExpectAt(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST(Skeleton, WorldPositionsFollowParentsFlipsAndScales) {
    Skeleton s(SkeletonTest::Rig());
    s.UpdateWorldTransform();
    ExpectAt(s.BoneWorldPosition("arm"), {1, 0}, "arm at its setup offset");
    // The hand sits 1 along the arm's x axis. The arm stands at (1, 0) turned by 90 degrees, so
    // that axis points up and the hand lands at (1, 1).
    ExpectAt(s.BoneWorldPosition("hand"), {1, 1}, "hand one unit up the arm");
    EXPECT_NEAR(s.FindBone("hand")->worldRotation(), 90.0f, 1e-4f);

    s.flipX(true);
    s.UpdateWorldTransform();
    ExpectAt(s.BoneWorldPosition("arm"), {-1, 0}, "flipX mirrors about the origin");
    ExpectAt(s.BoneWorldPosition("hand"), {-1, 1}, "the child follows its mirrored parent");
    s.FindBone("arm")->pose.rotation = 45.0f;  // leaning right in the rig...
    s.UpdateWorldTransform();
    // Unflipped, 45 degrees puts the hand at (1.7071, 0.7071); the mirror then negates x only.
    ExpectAt(s.BoneWorldPosition("hand"), {-1 - 0.70711f, 0.70711f}, "...leans left when flipped");

    s.flipX(false);
    s.FindBone("arm")->pose.rotation = 90.0f;
    // The scale works along the root's axes, not the arm's: the arm's offset (1, 0) becomes (2,
    // 0), and the upward step (0, 1) to the hand becomes (0, 3).
    s.root().pose.scaleX = 2.0f;
    s.root().pose.scaleY = 3.0f;
    s.UpdateWorldTransform();
    ExpectAt(s.BoneWorldPosition("arm"), {2, 0}, "the parent's scale moves the child's offset");
    ExpectAt(s.BoneWorldPosition("hand"), {2, 3}, "and stretches along each axis of the parent");
    ExpectAt(s.FindBone("arm")->tipPosition(), {2, 3}, "the tip is the bone's length along it");

    s.SetToSetupPose();
    s.UpdateWorldTransform();
    ExpectAt(s.BoneWorldPosition("hand"), {1, 1}, "the setup pose undoes every change");
    ExpectAt(s.BoneWorldPosition("nothing"), {0, 0}, "an unknown bone is at the origin");
}

TEST(Skeleton, SlotsShowTheSkinsAttachmentsAndResetToSetup) {
    Skeleton s(SkeletonTest::Rig());
    Slot* paint = s.FindSlot("paint");
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(paint->attachment(), nullptr);
    EXPECT_EQ(paint->attachmentName(), "dot");
    EXPECT_TRUE(s.SetAttachment("paint", "square"));
    EXPECT_EQ(paint->attachment()->name(), "square");
    // The return value tells whether the slot exists, not whether the skin has the picture, so
    // this is still true.
    EXPECT_TRUE(s.SetAttachment("paint", "no such picture"));
    EXPECT_EQ(paint->attachment(), nullptr) << "a name the skin lacks shows nothing";
    EXPECT_FALSE(s.SetAttachment("no such slot", "dot"));
    paint->color = {1, 0, 0, 0.5f};
    s.SetSlotsToSetupPose();
    EXPECT_EQ(paint->attachmentName(), "dot");
    EXPECT_EQ(paint->color, Color::White());
}

TEST(Skeleton, SkinSwitchingKeepsTheCurrentSkinForAnUnknownName) {
    auto data = SkeletonLibrary::Default().Load("stickman");
    Skeleton s(data);
    Slot* hat = s.FindSlot("hat");
    Slot* torso = s.FindSlot("torso");
    ASSERT_TRUE(hat && torso);
    EXPECT_EQ(s.skinName(), "default");
    EXPECT_EQ(hat->attachment(), nullptr) << "the plain figure wears no hat";

    ASSERT_TRUE(s.SetSkin("1_2"));
    // Pointers from one skin stay usable after the next SetSkin, because the attachments belong to
    // the shared data and not to the skeleton.
    const SkeletonAttachment* redCap = hat->attachment();
    const SkeletonAttachment* redTorso = torso->attachment();
    ASSERT_NE(redCap, nullptr) << "skin 1 is the cap";
    ASSERT_TRUE(s.SetSkin("1_1"));
    ASSERT_NE(hat->attachment(), nullptr);
    EXPECT_EQ(hat->attachment()->shapes()[0].fill.color, redCap->shapes()[0].fill.color) << "one cap for both teams";
    EXPECT_NE(torso->attachment(), redTorso) << "the body takes the team colour";
    const SkeletonAttachment* blueTorso = torso->attachment();
    ASSERT_TRUE(s.SetSkin("9_1"));
    EXPECT_EQ(torso->attachment(), blueTorso) << "equal parts of different skins are one attachment, rasterised once";

    // The slot keeps a name, and each new skin looks that name up again among its own attachments.
    s.SetAttachment(*s.FindSlot("eyes"), "eyesBlink");
    ASSERT_TRUE(s.SetSkin("7_1"));
    EXPECT_EQ(s.FindSlot("eyes")->attachmentName(), "eyesBlink") << "a skin change keeps what each slot shows";
    ASSERT_NE(s.FindSlot("eyes")->attachment(), nullptr);

    // Has to exist before the failing calls, or their warnings would not be counted.
    LogCapture log;
    EXPECT_FALSE(s.SetSkin("28_1"));
    EXPECT_FALSE(s.SetSkin("28_1"));
    EXPECT_FALSE(s.SetSkin("7_3"));
    EXPECT_EQ(s.skinName(), "7_1");
    EXPECT_EQ(log.Count("Skeleton \"stickman\" has no skin \"28_1\"; keeping \"7_1\""), 1) << "warned once per name";
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "no skin \"7_3\""));
}
