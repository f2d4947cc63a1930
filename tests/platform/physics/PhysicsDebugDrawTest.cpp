/*
 * Checks the lines that the physics world hands out for debug drawing, by number per colour and by
 * position. One scene holds an object of each kind; after a frame the lines are collected, turned
 * into kinds by their colour and counted.
 */
#include <gtest/gtest.h>

#include <map>

#include "Sandbox.h"
#include "platform/physics/HingeJoint2D.h"

using namespace Engine;
using PhysicsTest::Sandbox;

namespace {

// Turns a colour into a readable key for the counts. Anything but the six known colours becomes
// "?", which the test expects never to see.
std::string Kind(const Color& c) {
    if (c == PhysicsDebugLine::kStatic) return "static";
    if (c == PhysicsDebugLine::kKinematic) return "kinematic";
    if (c == PhysicsDebugLine::kDynamic) return "dynamic";
    if (c == PhysicsDebugLine::kSleeping) return "sleeping";
    if (c == PhysicsDebugLine::kTrigger) return "trigger";
    if (c == PhysicsDebugLine::kJoint) return "joint";
    return "?";
}

TEST(PhysicsDebugLines, OutlineEveryColliderInWorldUnitsColouredByKind) {
    Sandbox s;
    // Without gravity the ball and the door stay where they were placed.
    s.physics.gravity({0, 0});
    s.Box("Wall", {10, 0}, {2, 2}, std::nullopt, 90.0f);
    s.Box("Lift", {0, 5}, {1, 1}, RigidbodyType2D::Kinematic);
    s.Circle("Ball", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    s.Box("Zone", {-5, 0}, {1, 1})->GetComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* door = s.Box("Door", {3, 0}, {1, 0.2f}, RigidbodyType2D::Dynamic);
    door->AddComponent<HingeJoint2D>()->anchor = {-0.5f, 0};
    s.world.Commit();
    s.Frames(1);

    std::vector<PhysicsDebugLine> lines;
    s.physics.CollectDebugLines(lines);
    std::map<std::string, int> counts;
    for (auto& l : lines) ++counts[Kind(l.color)];
    EXPECT_EQ(counts["static"], 4);
    EXPECT_EQ(counts["kinematic"], 4);
    EXPECT_EQ(counts["dynamic"], 17 + 4);  // the ball's 16 sides and its radius, the door
    // The zone has no body either, yet it counts as a trigger and not as static.
    EXPECT_EQ(counts["trigger"], 4);
    EXPECT_EQ(counts["joint"], 2);  // world anchor to door anchor, door anchor to the door
    EXPECT_EQ(counts["?"], 0);

    // World coordinates: the wall's outline spans 9..11 on both axes.
    for (auto& l : lines) {
        if (!(l.color == PhysicsDebugLine::kStatic)) continue;
        // A 2 by 2 square turned by 90 degrees covers the same area, so each end point is a
        // corner, 1 away from (10, 0) on both axes.
        for (Vector2 p : {l.from, l.to}) {
            EXPECT_NEAR(std::fabs(p.x - 10.0f), 1.0f, 1e-4f);
            EXPECT_NEAR(std::fabs(p.y), 1.0f, 1e-4f);
        }
    }
}

}  // namespace
