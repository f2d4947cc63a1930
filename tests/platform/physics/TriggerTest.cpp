#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Sandbox.h"

using namespace Engine;
using PhysicsTest::CallbackLog;
using PhysicsTest::Pos;
using PhysicsTest::Sandbox;
using ::testing::ElementsAre;
using CallList = std::vector<std::string>;

namespace {

// A static trigger zone at x in [-1, 1] and a kinematic visitor that code moves through
// it (as the kit moves a character): no Box2D contact exists between those two kinds.
struct Zone {
    Sandbox s;
    CallList log;
    GameObject* zone = nullptr;
    GameObject* visitor = nullptr;
    CallbackLog* zoneLog = nullptr;
    CallbackLog* visitorLog = nullptr;

    Zone() {
        zone = s.Box("Zone", {0, 0}, {2, 2});
        zone->GetComponent<BoxCollider2D>()->isTrigger = true;
        zoneLog = zone->AddComponent<CallbackLog>(&log, "zone");
        visitor = s.Box("Visitor", {-3, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
        visitorLog = visitor->AddComponent<CallbackLog>(&log, "visitor");
        s.world.Commit();
        s.Frames(1);
    }
    void MoveVisitorTo(float x) {
        visitor->transform().position({x, 0, 0});
        s.Frames(1);
    }
    // Only the zone's side of the log.
    CallList ZoneSide() const {
        CallList out;
        for (auto& line : log)
            if (line.rfind("zone.", 0) == 0) out.push_back(line);
        return out;
    }
};

struct TriggerZone : ::testing::Test, Zone {};

TEST_F(TriggerZone, EnterThenStayEveryStepThenExitToBothSides) {
    MoveVisitorTo(-2.0f);
    EXPECT_TRUE(log.empty());
    MoveVisitorTo(-1.0f);  // overlaps by 0.25
    EXPECT_THAT(log, ElementsAre("zone.enter:Visitor", "visitor.enter:Zone"));
    log.clear();
    MoveVisitorTo(0.0f);
    s.Frames(2);  // three steps inside
    EXPECT_THAT(ZoneSide(), ElementsAre("zone.stay:Visitor", "zone.stay:Visitor", "zone.stay:Visitor"));
    log.clear();
    MoveVisitorTo(2.0f);
    EXPECT_THAT(log, ElementsAre("zone.exit:Visitor", "visitor.exit:Zone"));
    log.clear();
    s.Frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerZone, StaticCollidersDoNotTriggerEachOther) {
    GameObject* wall = s.Box("Wall", {0.5f, 0}, {0.5f, 3});  // inside the zone, no body
    wall->AddComponent<CallbackLog>(&log, "wall");
    s.world.Commit();
    s.Frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerZone, TheLayerMatrixFiltersTriggers) {
    visitor->layer(LayerMask::NameToLayer("Player"));
    zone->layer(LayerMask::NameToLayer("Items"));
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Items"));
    MoveVisitorTo(0.0f);
    EXPECT_TRUE(log.empty());
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Items"), false);
    s.Frames(1);
    EXPECT_THAT(ZoneSide(), ElementsAre("zone.enter:Visitor"));
}

// Ways for the visitor to leave other than moving; each sends the exit at once.
struct LeaveCase {
    const char* name;
    std::function<void(Zone&)> leave;
    bool visitorHearsExit;  // whether the leaving side's own components get the exit
};

class TriggerLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingWithoutMovingSendsExitAtOnce) {
    Zone t;
    t.MoveVisitorTo(0.0f);
    t.log.clear();
    GetParam().leave(t);
    if (GetParam().visitorHearsExit)
        EXPECT_THAT(t.log, ElementsAre("zone.exit:Visitor", "visitor.exit:Zone"));
    else
        EXPECT_THAT(t.log, ElementsAre("zone.exit:Visitor"));
    t.log.clear();
    t.s.Frames(3);
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.s.physics.triggerPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(LeaveCase{"DisableCollider",
                                [](Zone& t) { t.visitor->GetComponent<BoxCollider2D>()->enabled(false); }, true},
                      LeaveCase{"DeactivateObject", [](Zone& t) { t.visitor->SetActive(false); }, false},
                      LeaveCase{"DestroyObject",
                                [](Zone& t) {
                                    t.s.world.Destroy(t.visitor);
                                    t.s.world.Commit();
                                },
                                false},
                      LeaveCase{"DestroyCollider",
                                [](Zone& t) {
                                    t.s.world.Destroy(t.visitor->GetComponent<BoxCollider2D>());
                                    t.s.world.Commit();
                                },
                                true},
                      LeaveCase{"DestroyRigidbodyLeavesAStaticPair",
                                [](Zone& t) {
                                    // Static against static is no pair: it ends at the next step.
                                    t.s.world.Destroy(t.visitor->GetComponent<Rigidbody2D>());
                                    t.s.world.Commit();
                                    t.s.Frames(1);
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerZone, DisablingTheTriggerItselfSendsExit) {
    MoveVisitorTo(0.0f);
    log.clear();
    zone->GetComponent<BoxCollider2D>()->enabled(false);
    EXPECT_THAT(log, ElementsAre("zone.exit:Visitor", "visitor.exit:Zone"));
    log.clear();
    zone->GetComponent<BoxCollider2D>()->enabled(true);
    s.Frames(1);
    EXPECT_THAT(log, ElementsAre("zone.enter:Visitor", "visitor.enter:Zone"));
}

TEST_F(TriggerZone, DestroyingItsOwnObjectInsideTheEnterCallbackIsSafe) {
    zoneLog->onEnter = [this](Collider2D&) { s.world.Destroy(zone); };
    MoveVisitorTo(0.0f);
    // The visitor still hears the enter of this step; the exit comes with the destruction.
    EXPECT_THAT(log, ElementsAre("zone.enter:Visitor", "visitor.enter:Zone", "visitor.exit:Zone"));
    EXPECT_EQ(s.world.Find("Zone"), nullptr);
    log.clear();
    s.Frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerZone, ACallbackThatDisablesTheVisitorCancelsItsPendingEvents) {
    // A second zone over the same place: its enter is queued in the same step.
    GameObject* second = s.Box("Second", {0, 0}, {2, 2});
    second->GetComponent<BoxCollider2D>()->isTrigger = true;
    second->AddComponent<CallbackLog>(&log, "second");
    s.world.Commit();
    zoneLog->onEnter = [this](Collider2D& other) { other.gameObject()->SetActive(false); };
    MoveVisitorTo(0.0f);
    // The first zone (created first) hears first and switches the visitor off; the
    // second zone's queued enter is dropped, so it hears no exit either.
    EXPECT_THAT(log, ElementsAre("zone.enter:Visitor", "zone.exit:Visitor"));
    EXPECT_EQ(s.physics.triggerPairCount(), 0u);
}

TEST_F(TriggerZone, DisabledComponentsGetNoCallbacks) {
    zoneLog->enabled(false);
    MoveVisitorTo(0.0f);
    EXPECT_THAT(log, ElementsAre("visitor.enter:Zone"));
}

TEST(Trigger, DynamicBodyFallingThroughATriggerOnAChildCollider) {
    Sandbox s;
    CallList log;
    s.Ground();
    GameObject* zone = s.Box("Zone", {0, 3}, {4, 1});
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    zone->AddComponent<CallbackLog>(&log, "zone");
    // The visitor's collider sits on a child of its body: callbacks go to the collider's
    // object, then to the body's.
    GameObject* body = s.world.CreateGameObject("Body");
    body->transform().position({0, 6, 0});
    body->AddComponent<Rigidbody2D>();
    body->AddComponent<CallbackLog>(&log, "body");
    GameObject* foot = s.world.CreateGameObject("Foot", &body->transform());
    foot->AddComponent<CircleCollider2D>()->radius = 0.25f;
    foot->AddComponent<CallbackLog>(&log, "foot");
    s.world.Commit();
    s.Seconds(2.0f);
    std::erase_if(log, [](const std::string& line) { return line.find(".stay:") != std::string::npos; });
    EXPECT_THAT(log, ElementsAre("zone.enter:Foot", "foot.enter:Zone", "body.enter:Zone", "zone.exit:Foot",
                                 "foot.exit:Zone", "body.exit:Zone", "foot.collide:Ground", "body.collide:Ground"));
    EXPECT_NEAR(Pos(body).y, 0.25f, 0.02f);
}

}  // namespace
