/*
 * Checks events whose calls are written in scene data. A registry names the component types with
 * their fields and methods, the loader turns JSON into objects and binds each onPull entry to a
 * target and a method, and Pull then invokes the event. The tests cover the order of data-bound
 * and code listeners, targets that have been destroyed, and the messages given when an entry is
 * wrong.
 */
#include "platform/engine/DataEvent.h"

#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

class Door : public Component {
public:
    int opened = 0;
    int lastAmount = 0;
    void Open() { ++opened; }
    void OpenBy(int amount) { lastAmount = amount; }
};

// A registered subclass: it takes the base's fields and methods and adds its own.
class Lever : public Door {
public:
    DataEvent onPull;
    float force = 1.0f;
    void Pull() { onPull.Invoke(); }
};

class DataEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Register<Door>("Door")
            .Field("opened", &Door::opened)
            .Method("Open", &Door::Open)
            .Method("OpenBy", &Door::OpenBy);
        // Inherit refers to the name registered just above, and through it a Lever accepts
        // "opened" in its data and answers to "Lever.Open".
        registry.Register<Lever>("Lever").Inherit("Door").Field("onPull", &Lever::onPull).Field("force", &Lever::force);
    }
    // Loads the JSON text as a scene and returns the error, or an empty string on success. The
    // callback turns a DataError into a false result plus its text, which LoadSceneNow passes on
    // through the last argument.
    std::string Build(const std::string& text) {
        std::string error;
        world.LoadSceneNow("Test", 0, [&](World& w, std::string& err) {
            try {
                loader.BuildScene(w, nlohmann::json::parse(text), "scenes/Test.json");
                return true;
            } catch (const DataError& e) {
                err = e.what();
                return false;
            }
        }, &error);
        return error;
    }
    template <typename T>
    T* At(const std::string& path) {
        // The true argument makes the lookup find inactive objects too, which matters for /Light
        // once it has been switched off.
        GameObject* go = world.FindByPath(path, true);
        return go ? go->GetComponent<T>() : nullptr;
    }

    ComponentRegistry registry;
    World world;
    // The loader is built from the registry, so the registry has to be declared before it: members
    // are initialised in declaration order.
    SceneLoader loader{registry, "."};
};

TEST_F(DataEventTest, DataBoundCallsReachTheirTargetsThenCodeListenersRun) {
    ASSERT_EQ(Build(R"({"objects":[
        {"name":"Gate","components":[{"Door":{}}]},
        {"name":"Light"},
        {"name":"Lever","components":[{"Lever":{"opened":3,"force":2.5,"onPull":[
            {"target":"/Gate","call":"Door.Open"},
            {"target":"/Gate","call":"Door.OpenBy","arg":7},
            {"target":"/Light","call":"GameObject.SetActive","arg":false},
            {"target":"/Lever","call":"Lever.Open"}]}}]}]})"), "");
    Lever* lever = At<Lever>("/Lever");
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->opened, 3) << "an inherited field";
    EXPECT_FLOAT_EQ(lever->force, 2.5f);
    EXPECT_EQ(lever->onPull.persistentCount(), 4u);

    std::vector<std::string> order;
    // The listener looks at the gate while the event is running. It sees opened == 1 only if the
    // data-bound Door.Open has already been made.
    lever->onPull.AddListener([&] { order.push_back(At<Door>("/Gate")->opened == 1 ? "code after data" : "code first"); });
    lever->Pull();
    Door* gate = At<Door>("/Gate");
    EXPECT_EQ(gate->opened, 1);
    EXPECT_EQ(gate->lastAmount, 7);
    EXPECT_FALSE(world.FindByPath("/Light", true)->activeSelf());
    // The data set opened to 3 and the fourth bound call, Lever.Open, adds one, giving 4.
    EXPECT_EQ(lever->opened, 4) << "an inherited method, called on the subclass";
    EXPECT_EQ(order, std::vector<std::string>{"code after data"});

    lever->onPull.RemoveAllListeners();
    EXPECT_EQ(lever->onPull.persistentCount(), 4u) << "data-bound calls stay";
}

TEST_F(DataEventTest, ACallWhoseTargetIsGoneIsSkipped) {
    ASSERT_EQ(Build(R"({"objects":[
        {"name":"Gate","components":[{"Door":{}}]},
        {"name":"Lever","components":[{"Lever":{"onPull":[{"target":"/Gate","call":"Door.Open"},
                                                           {"target":"/Lever","call":"Door.Open"}]}}]}]})"), "");
    // Destroy takes effect at a commit point and not at once, so a frame is run before the lever
    // is pulled.
    world.Destroy(world.FindByPath("/Gate", true));
    world.Frame(0.016);
    Lever* lever = At<Lever>("/Lever");
    lever->Pull();
    EXPECT_EQ(lever->opened, 1) << "the live target still runs";
}

TEST_F(DataEventTest, MistakesFailTheLoadNamingTheCall) {
    struct Case {
        const char* call;
        const char* expected;
    };
    // Each entry becomes the single element of onPull in an otherwise valid scene, which is why
    // every message must also name onPull[0]. /Plain has no components and serves the case where
    // the object exists but the Door does not.
    const Case cases[] = {
        {R"({"target":"/Gate","call":"Window.Open"})", "unknown component type \"Window\""},
        {R"({"target":"/Gate","call":"Door.Slam"})", "Door has no callable method \"Slam\"; it has: Open, OpenBy"},
        {R"({"target":"/Gate","call":"Door.OpenBy","arg":"wide"})", "expected an integer"},
        {R"({"target":"/Nowhere","call":"Door.Open"})", "no object at \"/Nowhere\""},
        {R"({"target":"/Plain","call":"Door.Open"})", "the object at \"/Plain\" has no Door"},
        {R"({"target":"/Gate","call":"Open"})", "must be \"Type.Method\""},
        {R"({"target":"/Gate","call":"GameObject.Explode"})", "GameObject has no call \"Explode\""},
        {R"({"target":"/Gate","call":"Door.Open","when":"now"})", "unknown key \"when\""},
    };
    for (const Case& c : cases) {
        std::string scene = std::string(R"({"objects":[{"name":"Gate","components":[{"Door":{}}]},{"name":"Plain"},
            {"name":"Lever","components":[{"Lever":{"onPull":[)") + c.call + "]}}]}]}";
        std::string error = Build(scene);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.call << "\nerror: " << error;
        EXPECT_NE(error.find("component Lever: field onPull[0]"), std::string::npos) << error;
    }
}

}  // namespace
