
/*
 * Checks that physics components can be filled from JSON data. Make looks a type name up in the
 * registry, creates the component and hands it one JSON field at a time; the tests then read the
 * C++ members back. One test covers good values of several kinds, from enum names to a nested
 * material, and the other covers data that must be refused with a DataError.
 */
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/LoadContext.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace Engine;

namespace {

struct PhysicsComponentData : ::testing::Test {
    ComponentRegistry registry;
    LoadContext ctx;
    void SetUp() override {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        ctx.file = "test.json";
    }
    // The component is made without a GameObject or World. nlohmann::json keeps object keys sorted
    // by default, so the fields are set in alphabetical order, not in the order a test lists them.
    std::unique_ptr<Component> Make(const std::string& type, const nlohmann::json& fields) {
        const ComponentType* t = registry.Find(type);
        EXPECT_NE(t, nullptr) << type;
        auto c = t->Create();
        ctx.component = type;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // Set before SetField runs, so the context already names the field if reading its
            // value throws.
            ctx.field = it.key();
            t->SetField(*c, it.key(), it.value(), ctx);
        }
        return c;
    }
};

TEST_F(PhysicsComponentData, EveryPhysicsComponentReadsItsFieldsFromData) {
    auto rb = Make("Rigidbody2D", {{"bodyType", "Kinematic"}, {"mass", 3}, {"gravityScale", 0.5}, {"simulated", false}});
    auto& body = static_cast<Rigidbody2D&>(*rb);
    EXPECT_EQ(body.bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(body.mass, 3.0f);
    EXPECT_EQ(body.gravityScale, 0.5f);
    EXPECT_FALSE(body.simulated);

    auto box = Make("BoxCollider2D", {{"size", {2, 3}}, {"offset", {0, 1}}, {"isTrigger", true},
                                      {"sharedMaterial", {{"friction", 0.1}, {"bounciness", 0.5}}}});
    auto& b = static_cast<BoxCollider2D&>(*box);
    EXPECT_EQ(b.size, Vector2(2, 3));
    EXPECT_EQ(b.offset, Vector2(0, 1));
    EXPECT_TRUE(b.isTrigger);
    EXPECT_EQ(b.sharedMaterial, (PhysicsMaterial2D{0.1f, 0.5f}));

    EXPECT_EQ(static_cast<CircleCollider2D&>(*Make("CircleCollider2D", {{"radius", 2}})).radius, 2.0f);
    EXPECT_EQ(static_cast<PolygonCollider2D&>(*Make("PolygonCollider2D", {{"points", {{0, 0}, {1, 0}, {0, 1}}}})).points.size(),
              3u);
    EXPECT_EQ(static_cast<EdgeCollider2D&>(*Make("EdgeCollider2D", {{"points", {{0, 0}, {4, 0}}}})).points[1],
              Vector2(4, 0));
    auto hinge = Make("HingeJoint2D", {{"anchor", {-1, 0}}, {"useLimits", true}, {"lowerAngle", -10},
                                       {"upperAngle", 80}, {"useMotor", true}, {"motorSpeed", 200},
                                       {"maxMotorTorque", 50}});
    auto& h = static_cast<HingeJoint2D&>(*hinge);
    EXPECT_EQ(h.anchor, Vector2(-1, 0));
    EXPECT_EQ(h.upperAngle, 80.0f);
    EXPECT_EQ(h.motorSpeed, 200.0f);
    EXPECT_EQ(h.maxMotorTorque, 50.0f);
}

TEST_F(PhysicsComponentData, BadDataNamesTheFieldAndTheFault) {
    try {
        // The bad key sits one level down: the error must carry the outer field, sharedMaterial,
        // while its text names the inner key, grip.
        Make("BoxCollider2D", {{"sharedMaterial", {{"grip", 1}}}});
        FAIL() << "expected a data error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.field(), "sharedMaterial");
        EXPECT_NE(e.message().find("unknown material field \"grip\""), std::string::npos);
    }
    EXPECT_THROW(Make("Rigidbody2D", {{"bodyType", "Floating"}}), DataError);
    // BoxCollider2D has a size but CircleCollider2D does not; a field the type lacks must throw,
    // not be skipped.
    EXPECT_THROW(Make("CircleCollider2D", {{"size", {1, 1}}}), DataError);
}

}  // namespace
