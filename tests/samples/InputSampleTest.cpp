/*
 * Drives the sample's two players with scripted input and checks how far they walk and how high
 * they jump. The fixture builds the sample in a fresh world for each of its tests; these feed the
 * input system by name and step the world in sixtieths of a second, so the expected positions
 * follow from speed and time. A plain name reaches both players, a prefixed one only the player it
 * names. A separate test checks the fields the mover offers to scene data.
 */
#include "samples/InputSample.h"

#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "samples/InputSampleMover.h"
#include "platform/input/InputSystem.h"
#include "samples/SampleTable.h"

using namespace Engine;

namespace {

class InputSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.AddSystem(&input);
        objects = InputSample::Build(world);
        world.Commit();
    }
    // The input system is declared after the world and so destroyed before it; the world must let
    // go of it first.
    void TearDown() override { world.RemoveSystem(&input); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
    }
    World world;
    InputSystem input{InputBindings::Defaults()};
    InputSample::Objects objects;
};

TEST_F(InputSampleTest, TheAxisWalksAndJumpHopsBackToTheGround) {
    Transform& p1 = objects.player1->transform();
    input.SetAxis("Horizontal", 1.0f);
    Frames(60);
    // The player starts at x = -2, so one second at 4 units a second ends at 2. Half the axis the
    // other way for half a second then takes off 1.
    EXPECT_NEAR(p1.position().x, 2.0f, 1e-3f) << "4 units a second";
    input.SetAxis("Horizontal", -0.5f);
    Frames(30);
    EXPECT_NEAR(p1.position().x, 1.0f, 1e-3f);
    input.Release("Horizontal");

    input.Press("Jump");
    Frames(1);
    EXPECT_FALSE(objects.player1->grounded());
    float top = 0.0f;
    int airborne = 0;
    // The cap of 120 frames ends the loop even if the player never lands; the flight should take 2
    // * 8 / 25 = 0.64 s, about 38 frames.
    while (!objects.player1->grounded() && airborne < 120) {
        Frames(1);
        top = std::max(top, p1.position().y);
        ++airborne;
    }
    EXPECT_TRUE(objects.player1->grounded());
    EXPECT_NEAR(top, 8.0f * 8.0f / (2 * 25.0f), 0.1f) << "v²/2g";
    EXPECT_NEAR(airborne, 2 * 8.0f / 25.0f * 60, 3);
    EXPECT_EQ(p1.position().y, 0.0f);
    EXPECT_EQ(objects.player1->jumps(), 1);
    EXPECT_EQ(objects.player2->jumps(), 1) << "a plain scripted press reaches both players";
}

TEST_F(InputSampleTest, APlayerNamedInputMovesOnlyThatPlayer) {
    input.Hold("Player2_Horizontal");
    input.Press("Player2_Jump");
    Frames(30);
    EXPECT_EQ(objects.player1->transform().position().x, -2.0f);
    EXPECT_EQ(objects.player1->jumps(), 0);
    EXPECT_GT(objects.player2->transform().position().x, 2.5f);
    EXPECT_EQ(objects.player2->jumps(), 1);
}

TEST(InputComponentsTest, TheSampleMoverLoadsFromData) {
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::SampleComponents());
    const ComponentType* type = registry.Find("InputSampleMover");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"player", "speed", "jumpSpeed", "gravity", "groundY"}) EXPECT_TRUE(type->HasField(field)) << field;
}

}  // namespace
