/*
 * Moves characters and crates in and out of a trigger box and counts the enter and exit events of
 * its ActivationZone. Zone() builds the box and ties its two events to the fixture's counters,
 * Visit() places a character and runs frames so the physics can report contacts, and the test then
 * compares counters and zone contents. GateZone stands in for a game's own subclass, and two
 * parameterised suites cover who may enter and how a character can vanish while inside.
 */
#include "platform/kit/bases/ActivationZone.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseStage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/SceneLoader.h"

using namespace KitBaseTest;

namespace {

// An exit as the game writes one: it forgets the leaving collider itself and fires the
// exit event, and reads the character in the zone from its enter action.
class GateZone : public ActivationZone {
public:
    int enterActions = 0;
    Character* characterAtEnter = nullptr;
    void TriggerButtonAction(GameObject* object) override {
        ++enterActions;
        // Read before the base action runs, so the test shows that the zone already knows its
        // character when a subclass's action starts.
        characterAtEnter = currentCharacter();
        ActivationZone::TriggerButtonAction(object);
    }
    void TriggerExitAction(GameObject*) override {
        // This override does not call the base, so it has to drop the collider itself; otherwise
        // the object would still count as inside. That happens even when the zone is not
        // activable, and only the event depends on the flag.
        ForgetCollider(exitingCollider());
        if (activable) exitEvent.Invoke();
    }
};

// A zone 1 wide and 2 high standing on the ground at x = 3, and a Player character.
class ActivationZoneTest : public ::testing::Test {
protected:
    ActivationZoneTest() {
        s.Ground();
        hero = s.Character("Hero", {0.0f, 0.0f});
    }
    template <typename T = ActivationZone>
    T* Zone(float x = 3.0f) {
        // The box is centred on x and 1 wide, so the default zone reaches from 2.5 to 3.5. The
        // hero starts at 0, outside it.
        auto* zone = TriggerBox(s, "Zone", {x, 1.0f}, {1.0f, 2.0f})->AddComponent<T>();
        zone->activationEvent.AddListener([this] { ++enters; });
        zone->exitEvent.AddListener([this] { ++exits; });
        return zone;
    }
    // The frames after the move are needed: the zone learns of a new position only when the
    // physics steps.
    void Visit(Hero& h, float x) {
        Place(h, {x, 0.0f});
        s.Frames(3);
    }
    void Visit(float x) { Visit(hero, x); }

    Stage s;
    Hero hero;
    int enters = 0;
    int exits = 0;
};

TEST_F(ActivationZoneTest, AnObjectWithTwoCollidersEntersOnceAndLeavesWithItsLast) {
    ActivationZone* zone = Zone();
    // A sensor 1 unit to the right of the character's box.
    GameObject* sensor = s.world.CreateGameObject("Hand", &hero.object->transform());
    // The sensor is 0.6 wide and 1 ahead. With the hero at 1.8 it spans 2.5 to 3.1, inside the
    // zone; at 2.6 it spans 3.3 to 3.9 and still overlaps; at 0 it is well clear.
    sensor->transform().localPosition({1.0f, 0.0f, 0.0f});
    sensor->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    s.Frames(2);

    Visit(1.8f);  // the sensor in, the box not yet
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(zone->Contains(hero.object));
    Visit(2.6f);  // both in
    EXPECT_EQ(enters, 1);
    // Colliders are tracked one by one while events go by object, so the second collider adds an
    // entry here but no second enter.
    EXPECT_EQ(zone->collidersInZone().size(), 2u);
    EXPECT_EQ(zone->currentCharacter(), hero.character);
    Visit(1.8f);  // the box out, the sensor still in
    EXPECT_EQ(exits, 0);
    Visit(0.0f);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(zone->Contains(hero.object));
    EXPECT_TRUE(zone->collidersInZone().empty());
    Visit(2.6f);
    EXPECT_EQ(enters, 2) << "coming back is a new entry";
}

struct ConditionCase {
    const char* name;
    bool requiresCharacter;
    bool requiresPlayerType;
    const char* who;  // "Player", "AI" or "Crate"
    bool enters;
};

class ActivationZoneConditions : public ActivationZoneTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ActivationZoneConditions, DecideWhoEnters) {
    const ConditionCase& c = GetParam();
    ActivationZone* zone = Zone();
    zone->requiresCharacter = c.requiresCharacter;
    zone->requiresPlayerType = c.requiresPlayerType;
    std::string who = c.who;
    if (who == "Crate") {
        GameObject* crate = s.Block("Crate", {-6.0f, 0.5f}, {0.5f, 0.5f}, "Items");
        // A kinematic body is not pulled by gravity, so the crate stays where Teleport puts it.
        crate->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        s.Frames(2);
        crate->GetComponent<Rigidbody2D>()->Teleport({3.0f, 0.5f});
        s.Frames(3);
    } else {
        // Starts far from the zone. The fixture's own hero stays at 0 throughout, so the counters
        // reflect this character alone.
        Hero other = s.Character("Other", {-6.0f, 0.0f}, who == "AI" ? CharacterType::AI : CharacterType::Player);
        s.Frames(2);
        Visit(other, 3.0f);
    }
    EXPECT_EQ(enters, c.enters ? 1 : 0);
    EXPECT_EQ(zone->objectsInZone().size(), c.enters ? 1u : 0u);
}

// The two flags are tested one at a time: an AI fails only when the player type is required, and a
// crate only when a character is.
const ConditionCase kConditionCases[] = {
    {"Player", true, true, "Player", true},
    {"AINeedsPlayerType", true, true, "AI", false},
    {"AIWithoutPlayerType", true, false, "AI", true},
    {"CrateNeedsCharacter", true, false, "Crate", false},
    {"CrateWithoutRequirements", false, false, "Crate", true},
};

// gtest builds test names from these strings, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Requirements, ActivationZoneConditions, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivationZoneTest, NotActivableRunsTheActionsWithoutEvents) {
    auto* zone = Zone<GateZone>();
    zone->activable = false;
    s.Frames(2);
    Visit(3.0f);
    EXPECT_EQ(zone->enterActions, 1);
    EXPECT_EQ(zone->characterAtEnter, hero.character);
    Visit(0.0f);
    // Both events stay silent, although the enter action ran and knew the character.
    EXPECT_EQ(enters + exits, 0);

    zone->SetActivable(true);
    Visit(3.0f);
    Visit(0.0f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(zone->collidersInZone().empty());
}

// A character that stops being there while inside leaves the zone.
struct GoneCase {
    const char* name;
    std::function<void(Stage&, Hero&)> act;
};

class ActivationZoneGone : public ActivationZoneTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ActivationZoneGone, FiresTheExit) {
    ActivationZone* zone = Zone();
    s.Frames(2);
    Visit(3.0f);
    // Without a confirmed entry, the exit count below would prove nothing.
    ASSERT_EQ(enters, 1);
    GetParam().act(s, hero);
    s.Frames(2);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(zone->objectsInZone().empty());
    // Further frames show that the vanished character is not reported as leaving a second time.
    s.Frames(5);
    EXPECT_EQ(exits, 1);
}

const GoneCase kGoneCases[] = {
    {"Deactivated", [](Stage&, Hero& h) { h.object->SetActive(false); }},
    {"Destroyed", [](Stage& s, Hero& h) { s.world.Destroy(h.object); }},
    {"Killed", [](Stage&, Hero& h) { h.health->Kill(); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, ActivationZoneGone, ::testing::ValuesIn(kGoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivationZoneTest, WithoutAutoActivationTheButtonActivatesAndOnlyThenTheExitFires) {
    ActivationZone* zone = Zone();
    zone->autoActivation = false;
    s.Frames(2);
    // Entering alone fires nothing in this mode, and since the zone was never activated, leaving
    // stays silent too.
    Visit(3.0f);
    Visit(0.0f);
    EXPECT_EQ(enters + exits, 0) << "in and out without pressing";

    Visit(3.0f);
    s.player1->ButtonDown("Interact");
    s.Frames(2);
    s.player1->ButtonUp("Interact");
    s.Frames(2);
    EXPECT_EQ(enters, 1);
    // A second press during the same stay must not activate again; the hero would have to leave
    // first.
    s.player1->ButtonDown("Interact");
    s.Frames(2);
    s.player1->ButtonUp("Interact");
    EXPECT_EQ(enters, 1) << "once per stay";
    Visit(0.0f);
    EXPECT_EQ(exits, 1);
}

TEST_F(ActivationZoneTest, EventsWrittenInDataCallRegisteredMethods) {
    struct Door : Component {
        int opened = 0, closed = 0;
        void Open() { ++opened; }
        void Close() { ++closed; }
    };
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    registry.Register<Door>("Door").Method("Open", &Door::Open).Method("Close", &Door::Close);
    // Inherit gives GateZone the fields and methods registered for ActivationZone, so the data can
    // set its events and call ActivationZone.SetActivable on it.
    registry.Register<GateZone>("GateZone").Inherit("ActivationZone");
    SceneLoader loader(registry, ".");
    // The data gives layers by name, so this lookup has to be set before the scene is built.
    loader.layerByName = [](const std::string& n) { return LayerMask::NameToLayer(n); };
    try {
        loader.BuildScene(s.world, nlohmann::json::parse(R"({"objects":[
            {"name":"Door","components":[{"Door":{}}]},
            {"name":"Gate","position":[3,1],"components":[
                {"BoxCollider2D":{"size":[1,2],"isTrigger":true}},
                {"GateZone":{"targetLayerMask":["Player"],
                             "activationEvent":[{"target":"/Door","call":"Door.Open"}],
                             "exitEvent":[{"target":"/Door","call":"Door.Close"},
                                          {"target":"/Gate","call":"ActivationZone.SetActivable","arg":false}]}}]}]})"),
                          "scenes/Gate.json");
    } catch (const DataError& e) {
        FAIL() << e.what();
    }
    s.Frames(2);
    Door* door = s.world.Find("Door")->GetComponent<Door>();
    auto* gate = s.world.Find("Gate")->GetComponent<GateZone>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->requiresPlayerType) << "defaults the data leaves alone stay";

    Visit(3.0f);
    EXPECT_EQ(door->opened, 1);
    Visit(0.0f);
    EXPECT_EQ(door->closed, 1);
    EXPECT_FALSE(gate->activable) << "the exit event switched the zone off";
    // The zone is off now, so this visit runs the enter action a second time but the door is not
    // opened again.
    Visit(3.0f);
    EXPECT_EQ(door->opened, 1);
    EXPECT_EQ(gate->enterActions, 2);
}

}  // namespace
