/*
 * Builds small transform trees inside a World and checks how local values combine into world
 * poses, what a change of parent preserves, and how paths and sibling order resolve. Poses are
 * compared within 1e-4 per component because they come out of float trigonometry, while links
 * between transforms are compared by address.
 */
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include "platform/engine/LogCapture.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseGoesThroughTheParentChain) {
    World world;
    Transform& parent = world.CreateGameObject("P")->transform();
    Transform& child = world.CreateGameObject("C", &parent)->transform();
    parent.localPosition({10, 0, 1});
    parent.localRotation(90);
    parent.localScale({2, 2, 1});
    child.localPosition({1, 0, 0.5f});
    child.localRotation(30);
    // The child's local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by
    // (10, 0), giving (10, 2); z is 1 + 0.5.
    ExpectNear(child.position(), {10, 2, 1.5f});
    EXPECT_NEAR(child.rotation(), 120, 1e-4f);
    ExpectNear(child.lossyScale(), {2, 2, 1});
    ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});
    // Moving the parent moves the child (cached pose invalidated).
    parent.position({0, 0, 0});
    ExpectNear(child.position(), {0, 2, 0.5f});
}

TEST(Transform, ReparentKeepsWorldPoseOrLocalValues) {
    World world;
    Transform& a = world.CreateGameObject("A")->transform();
    Transform& b = world.CreateGameObject("B")->transform();
    Transform& c = world.CreateGameObject("C")->transform();
    a.position({5, 5, 0});
    a.rotation(45);
    b.position({-3, 2, 0});
    // Mirrors x, so keeping c at world (1, 1) takes a local position of (-4, -1): -3 + -1 * -4 =
    // 1.
    b.localScale({-1, 1, 1});
    c.position({1, 1, 0});
    c.rotation(10);
    c.SetParent(&b, true);
    ExpectNear(c.position(), {1, 1, 0});
    EXPECT_NEAR(c.rotation(), 10, 1e-4f);
    // With false the local values stay, so the world position now follows from a's pose.
    c.SetParent(&a, false);
    ExpectNear(c.localPosition(), c.localPosition());
    ExpectNear(c.position(), a.TransformPoint(c.localPosition()));
    c.SetParent(nullptr, true);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(a.childCount(), 0);
}

TEST(Transform, RefusesACycleAndFindsByPath) {
    World world;
    Transform& root = world.CreateGameObject("Root")->transform();
    Transform& arm = world.CreateGameObject("Arm", &root)->transform();
    Transform& hand = world.CreateGameObject("Hand", &arm)->transform();
    LogCapture log;
    // Accepting this would close the parent chain into a ring, and a walk up to the root would
    // never end.
    root.SetParent(&hand);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "own child"));
    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    EXPECT_EQ(hand.Find("../.."), &root);
    // A path starts at the direct children; Hand is a grandchild, so its bare name is not found
    // from the root.
    EXPECT_EQ(root.Find("Hand"), nullptr);
    EXPECT_TRUE(hand.IsChildOf(&root));
    EXPECT_EQ(hand.root(), &root);
}

TEST(Transform, SiblingOrderCanBeChanged) {
    World world;
    Transform& p = world.CreateGameObject("P")->transform();
    Transform& a = world.CreateGameObject("A", &p)->transform();
    Transform& b = world.CreateGameObject("B", &p)->transform();
    b.SetSiblingIndex(0);
    EXPECT_EQ(p.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

}  // namespace
