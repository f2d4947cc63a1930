#include "platform/physics/HingeJoint2D.h"

#include <gtest/gtest.h>

#include "Sandbox.h"
#include "platform/engine/LogCapture.h"

using namespace Engine;
using PhysicsTest::Pos;
using PhysicsTest::Sandbox;

namespace {

// A 2 m plank hinged to the world at its left end, (0, 0), lying to the right.
struct Plank {
    GameObject* go;
    HingeJoint2D* hinge;
    Rigidbody2D* body;
};

Plank MakePlank(Sandbox& s, Vector2 hingePoint = {0, 0}) {
    GameObject* go = s.Box("Plank", {hingePoint.x + 1.0f, hingePoint.y}, {2, 0.2f}, RigidbodyType2D::Dynamic);
    auto* hinge = go->AddComponent<HingeJoint2D>();
    hinge->anchor = {-1, 0};
    return {go, hinge, go->GetComponent<Rigidbody2D>()};
}

TEST(HingeJoint2D, LimitsHoldAFallingPlank) {
    Sandbox s;
    Plank p = MakePlank(s);
    p.hinge->useLimits = true;
    p.hinge->lowerAngle = -30.0f;
    p.hinge->upperAngle = 30.0f;
    s.world.Commit();
    s.Seconds(3.0f);
    EXPECT_NEAR(p.hinge->jointAngle(), -30.0f, 2.0f);
    EXPECT_NEAR(p.go->transform().rotation(), -30.0f, 2.0f);
    // The pinned end stays on the hinge.
    Vector2 end = p.go->transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR(end.x, 0.0f, 0.01f);
    EXPECT_NEAR(end.y, 0.0f, 0.01f);
    EXPECT_EQ(p.hinge->connectedAnchor, Vector2(0, 0));  // found where the anchor was
}

TEST(HingeJoint2D, MotorDrivesAtItsSpeedUpToTheUpperLimitSetAtRunTime) {
    Sandbox s;
    s.physics.gravity({0, 0});
    Plank p = MakePlank(s);
    p.hinge->useMotor = true;
    p.hinge->motorSpeed = 90.0f;
    p.hinge->maxMotorTorque = 1000.0f;
    s.world.Commit();
    s.Seconds(0.5f);
    EXPECT_NEAR(p.hinge->jointSpeed(), 90.0f, 1.0f);
    EXPECT_NEAR(p.hinge->jointAngle(), 45.0f, 2.0f);

    // A door opening: the upper limit moves, the motor speeds up, the torque stays.
    p.hinge->useLimits = true;
    p.hinge->lowerAngle = 0.0f;
    p.hinge->upperAngle = 60.0f;
    p.hinge->motorSpeed = 200.0f;
    s.Seconds(1.0f);
    EXPECT_NEAR(p.hinge->jointAngle(), 60.0f, 2.0f);
    EXPECT_NEAR(p.hinge->jointSpeed(), 0.0f, 5.0f);

    // Limits given the other way round (the door's negative angle) still bound it.
    p.hinge->lowerAngle = 0.0f;
    p.hinge->upperAngle = -40.0f;
    p.hinge->motorSpeed = -200.0f;
    s.Seconds(1.5f);
    EXPECT_NEAR(p.hinge->jointAngle(), -40.0f, 2.0f);
}

TEST(HingeJoint2D, AWeakMotorCannotLiftTheLoad) {
    Sandbox s;
    Plank p = MakePlank(s);
    p.body->mass = 10.0f;
    p.hinge->useMotor = true;
    p.hinge->motorSpeed = 90.0f;
    p.hinge->maxMotorTorque = 1.0f;  // gravity's torque is about 98 N·m
    s.world.Commit();
    s.Seconds(0.5f);
    EXPECT_LT(p.hinge->jointAngle(), -10.0f);
}

TEST(HingeJoint2D, ConnectsTwoBodiesAndLetsGoWhenTheOtherIsDestroyed) {
    Sandbox s;
    GameObject* arm = s.Box("Arm", {0, 5}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic);
    GameObject* bob = s.Box("Bob", {2, 5}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    hinge->connectedBody = arm->GetComponent<Rigidbody2D>();
    hinge->anchor = {-2, 0};  // on the arm's centre
    s.world.Commit();
    s.Seconds(2.0f);
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(Vector2::Distance(Pos(bob), Pos(arm)), 2.0f, 0.02f);  // swings on a 2 m rope
    EXPECT_LT(Pos(bob).y, 5.0f);
    EXPECT_EQ(hinge->connectedAnchor, Vector2(0, 0));

    // Carried by its kinematic anchor.
    for (int i = 1; i <= 50; ++i) {
        arm->transform().position({0.02f * static_cast<float>(i), 5, 0});
        s.Frames(1);
    }
    EXPECT_NEAR(Vector2::Distance(Pos(bob), Pos(arm)), 2.0f, 0.02f);

    s.world.Destroy(arm);
    s.Frames(1);
    EXPECT_FALSE(hinge->IsConnected());
    auto* rb = bob->GetComponent<Rigidbody2D>();
    Vector2 v = rb->velocity();
    s.Seconds(0.5f);
    EXPECT_NEAR(rb->velocity().x, v.x, 0.01f);  // free flight: only gravity acts
    EXPECT_NEAR(rb->velocity().y, v.y - 9.81f * 0.5f, 0.05f);
}

TEST(HingeJoint2D, WithoutABodyItWarnsAndWaitsForOne) {
    Sandbox s;
    LogCapture log;
    GameObject* go = s.Box("Loose", {0, 2}, {1, 1});
    auto* hinge = go->AddComponent<HingeJoint2D>();
    s.world.Commit();
    s.Frames(2);
    EXPECT_FALSE(hinge->IsConnected());
    EXPECT_EQ(log.Count("HingeJoint2D on /Loose: needs a Rigidbody2D on the same object; it holds nothing until one is added"), 1);
    go->AddComponent<Rigidbody2D>();
    s.Frames(2);
    EXPECT_TRUE(hinge->IsConnected());
    s.Seconds(1.0f);
    EXPECT_NEAR(Pos(go).y, 2.0f, 0.01f);  // hangs on its centre
}

}  // namespace
