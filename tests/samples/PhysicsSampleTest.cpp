/*
 * Runs the physics sample for 300 frames and checks where everything ends up. The flap's angle is
 * tracked after each frame because it must keep to its limits all the way, while the boxes are
 * judged only at the end, when they should lie still on the ground.
 */
#include "samples/PhysicsSample.h"

#include <gtest/gtest.h>

#include "platform/physics/Sandbox.h"
#include "platform/physics/HingeJoint2D.h"

using namespace Engine;
using PhysicsTest::CallbackLog;
using PhysicsTest::Pos;
using PhysicsTest::Sandbox;

namespace {

TEST(PhysicsSample, BoxesComeToRestOnTheGroundPastTheSensorAndTheFlapStaysInItsLimits) {
    Sandbox s;
    PhysicsSample::Build(s.world);
    std::vector<std::string> log;
    // Attached before the first frame, so the log holds every crossing; each box must have entered
    // and left exactly once.
    s.world.Find("Sensor")->AddComponent<CallbackLog>(&log, "sensor");
    s.world.Commit();

    float lowest = 0.0f, highest = 0.0f;
    auto* hinge = s.world.Find("Flap")->GetComponent<HingeJoint2D>();
    for (int i = 0; i < 300; ++i) {  // 6 s
        s.Frames(1);
        lowest = std::min(lowest, hinge->jointAngle());
        highest = std::max(highest, hinge->jointAngle());
    }

    for (int i = 1; i <= PhysicsSample::kBoxCount; ++i) {
        std::string name = "Box " + std::to_string(i);
        GameObject* box = s.world.Find(name);
        SCOPED_TRACE(name);
        // A box lying flat on ground at height 0 has its centre half a box up.
        EXPECT_NEAR(Pos(box).y, 0.5f * PhysicsSample::kBoxSize, 0.02f);
        EXPECT_GT(Pos(box).x, 0.0f);  // slid off the ramp
        EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().Magnitude(), 0.0f, 0.01f);
        EXPECT_EQ(std::count(log.begin(), log.end(), "sensor.enter:" + name), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "sensor.exit:" + name), 1);
    }
    EXPECT_GE(lowest, PhysicsSample::kFlapLower - 2.0f);
    EXPECT_LE(highest, PhysicsSample::kFlapUpper + 2.0f);
    EXPECT_NEAR(hinge->jointAngle(), PhysicsSample::kFlapLower, 2.0f);  // it hangs on its lower limit
}

}  // namespace
