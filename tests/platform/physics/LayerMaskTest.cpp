/*
 * Checks the layer name table, the matrix of which layers collide, and the matrix's effect on
 * moving bodies. Names and matrix are reached through static calls but start afresh with each
 * world, so every test makes a world first. The first two tests need only that world, while the
 * last runs the physics sandbox and judges by where boxes come to rest or fall.
 */
#include "platform/physics/LayerMask.h"

#include <gtest/gtest.h>

#include "Sandbox.h"
#include "platform/engine/LogCapture.h"

using namespace Engine;
using PhysicsTest::Pos;
using PhysicsTest::Sandbox;

namespace {

TEST(LayerMask, NamesMasksAndTheirErrors) {
    auto world = std::make_unique<World>();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(6), "Water");
    EXPECT_EQ(LayerMask::LayerToName(20), "");
    EXPECT_EQ(LayerMask::GetMask({"Player", "Water"}), (1 << 1) | (1 << 6));

    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask({"Player", "Nope"}), 1 << 1);
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "\"Nope\""));

    EXPECT_TRUE(LayerMask::SetLayerName(31, "Mirror"));
    // The shift is unsigned because bit 31 is the sign bit of an int.
    EXPECT_EQ(LayerMask::GetMask({"Mirror"}), static_cast<int>(1u << 31));
    EXPECT_FALSE(LayerMask::SetLayerName(30, "Player"));  // taken
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
    // One line each for the unknown name, the name already taken and the index out of range.
    EXPECT_EQ(log.Lines().size(), 3u);
    // Reset comes first because plain assignment would build the new world while the old one still
    // lived.
    world.reset();
    world = std::make_unique<World>();  // a new world starts from the default table
    EXPECT_EQ(LayerMask::NameToLayer("Mirror"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 6);
}

TEST(LayerCollisionMatrix, IsSymmetricAndRefusesBadLayers) {
    auto world = std::make_unique<World>();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 7));
    Physics2D::IgnoreLayerCollision(3, 7);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(7, 3));
    // Every bit is set except 7, the layer just ignored.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1 << 7));
    Physics2D::SetLayerCollisionMask(5, 1 << 5);  // only with itself
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 5));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(5, 5));
    LogCapture log;
    Physics2D::IgnoreLayerCollision(-1, 3);
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "outside 0..31"));
    world.reset();
    world = std::make_unique<World>();  // a new world starts with every layer colliding
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 7));
    // -1 has all 32 bits set, so layer 5 collides with everything again.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(5), -1);
}

TEST(LayerCollisionMatrix, FiltersContactsAndReactsToChangesAtRunTime) {
    Sandbox s;
    GameObject* ground = s.Ground();
    GameObject* crate = s.Box("Crate", {-2, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* ghost = s.Box("Ghost", {2, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    ground->layer(LayerMask::NameToLayer("Platforms"));
    ghost->layer(LayerMask::NameToLayer("Player"));
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Platforms"), LayerMask::NameToLayer("Player"));
    s.world.Commit();
    s.Seconds(1.0f);
    EXPECT_NEAR(Pos(crate).y, 0.5f, 0.02f);
    EXPECT_LT(Pos(ghost).y, -1.0f);  // fell through

    // Ignoring the crate's layer while it rests drops it through.
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Platforms"), LayerMask::NameToLayer("Default"));
    // A resting body may be asleep, and Box2D does not move sleeping bodies, so without this it
    // could stay in the air.
    crate->GetComponent<Rigidbody2D>()->WakeUp();
    s.Seconds(0.5f);
    EXPECT_LT(Pos(crate).y, 0.0f);

    // An object's layer changed by code is picked up too.
    GameObject* late = s.Box("Late", {6, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    late->layer(LayerMask::NameToLayer("Player"));
    s.world.Commit();
    s.Frames(1);
    // Platforms now ignores Player and Default but not Water, so the box lands only if the new
    // layer reaches its collider. Its centre then rests at half its height, 0.5.
    late->layer(LayerMask::NameToLayer("Water"));
    s.Seconds(1.0f);
    EXPECT_NEAR(Pos(late).y, 0.5f, 0.02f);
}

}  // namespace
