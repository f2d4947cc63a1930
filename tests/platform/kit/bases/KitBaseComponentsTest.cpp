
/*
 * Loads small scenes from JSON text and reads the fields back from the components, so a key or
 * value that level data may use is checked end to end. Build turns a text into an empty string or
 * the loader's error message, and On then finds a component by object name. The registry, world
 * and loader are new for each test, and no physics frame is stepped: only the loaded data matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/kit/bases/ActivationZone.h"
#include "platform/kit/bases/JumpPad.h"
#include "platform/kit/bases/KillZone.h"
#include "platform/kit/bases/MovingPlatform.h"
#include "platform/kit/bases/PickableItem.h"
#include "platform/kit/bases/PushableBlock.h"
#include "platform/physics/LayerMask.h"

using namespace Engine;

namespace {

// A game subclass as the level code registers it: the base's fields by Inherit.
class Lift : public MovingPlatform {
public:
    // Differs from the 1.5 in the scene below, so reading 1.5 back shows the level data set it.
    float delay = 0.5f;
};

class KitBaseComponentsTest : public ::testing::Test {
protected:
    KitBaseComponentsTest() {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        // Inherit names MovingPlatform, which nothing but the catalogue added above puts in this
        // registry, so the order matters.
        registry.Register<Lift>("Lift").Inherit("MovingPlatform").Field("delay", &Lift::delay);
        loader.layerByName = [](const std::string& n) { return LayerMask::NameToLayer(n); };
    }
    // "" when the scene built, else the error.
    std::string Build(const std::string& text) {
        try {
            // Text that isn't valid JSON throws the parser's own exception, not DataError, and so
            // fails the test instead of coming back as a message.
            loader.BuildScene(world, nlohmann::json::parse(text), "scenes/Bases.json");
        } catch (const DataError& e) {
            return e.what();
        }
        // Reached only when the whole scene loaded; after a DataError the world stays uncommitted.
        world.Commit();
        return "";
    }
    template <typename T>
    T* On(const std::string& name) {
        GameObject* go = world.Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    ComponentRegistry registry;
    World world;
    // Declared after the registry it is built with, as members are initialised in declaration
    // order. The constructor body registers the types later still, so the loader must see
    // additions made after it was built.
    SceneLoader loader{registry, "."};
};

TEST_F(KitBaseComponentsTest, LevelDataSetsTheBasesAndTheirSubclasses) {
    LogCapture log;
    ASSERT_EQ(Build(R"({"objects":[
        {"name":"Coin","components":[{"PickableItem":{"disableObjectOnPick":false,"disableColliderOnPick":true}}]},
        {"name":"Spikes","components":[{"KillZone":{"targetLayerMask":["Player","Items"]}}]},
        {"name":"Gate","components":[{"ActivationZone":{"autoActivation":false,"activationButton":"Open"}}]},
        {"name":"Crate","components":[{"PushableBlock":{"pushSpeed":3,"pusherLayerMask":["Player"]}}]},
        {"name":"Spring","components":[{"JumpPad":{"jumpForce":24,"jumpFromBelow":true}}]},
        {"name":"Lift","components":[{"Lift":{"points":[[0,0],[0,4.5]],"cycleOption":"StopAtBounds",
            "loopInitialMovementDirection":"Descending","scriptActivated":true,"delay":1.5,
            "endReachedEvent":[{"target":"/Lift","call":"MovingPlatform.ResetEndReached"}]}}]}]})"),
              "");
    EXPECT_TRUE(On<PickableItem>("Coin")->disableColliderOnPick);
    EXPECT_FALSE(On<PickableItem>("Coin")->disableObjectOnPick);
    EXPECT_EQ(On<KillZone>("Spikes")->targetLayerMask, LayerMask::GetMask({"Player", "Items"}));
    EXPECT_EQ(On<ActivationZone>("Gate")->activationButton, "Open");
    EXPECT_FLOAT_EQ(On<PushableBlock>("Crate")->pushSpeed, 3.0f);
    EXPECT_FLOAT_EQ(On<JumpPad>("Spring")->jumpForce, 24.0f);
    Lift* lift = On<Lift>("Lift");
    ASSERT_NE(lift, nullptr);
    ASSERT_EQ(lift->points.size(), 2u);
    EXPECT_FLOAT_EQ(lift->points[1].y, 4.5f);
    EXPECT_EQ(lift->cycleOption, CycleOption::StopAtBounds);
    EXPECT_EQ(lift->loopInitialMovementDirection, MovementDirection::Descending);
    EXPECT_TRUE(lift->scriptActivated);
    EXPECT_FLOAT_EQ(lift->delay, 1.5f);
    // The handler is named through the base, MovingPlatform, though the object carries a Lift.
    EXPECT_EQ(lift->endReachedEvent.persistentCount(), 1u);
    // Crate has no Rigidbody2D in the data on purpose.
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "PushableBlock on \"/Crate\" needs a Rigidbody2D"))
        << "a crate without its body says which object";
}

TEST_F(KitBaseComponentsTest, BadValuesNameTheField) {
    std::string error = Build(R"({"objects":[{"name":"Lift","components":[{"MovingPlatform":{"cycleOption":"PingPong"}}]}]})");
    EXPECT_NE(error.find("cycleOption"), std::string::npos) << error;
    EXPECT_NE(error.find("StopAtBounds"), std::string::npos) << "lists the known values: " << error;
    // The same world serves again, as the first build failed before its commit.
    error = Build(R"({"objects":[{"name":"Pit","components":[{"KillZone":{"targetLayerMask":["Lava"]}}]}]})");
    EXPECT_NE(error.find("targetLayerMask"), std::string::npos) << error;
    EXPECT_NE(error.find("Lava"), std::string::npos) << error;
}

}  // namespace
