
/*
 * Creates render components by type name from the registry, fills them from JSON one field at a
 * time, and checks what was read or how a bad value is reported. Each test builds a Loader, whose
 * Make finds the type, creates the component, sets its fields and hands it over to a new object in
 * the Loader's world. One context is shared by those calls and carries the file, component and
 * field names. The error test looks for the file and the field path in the DataError text.
 */
#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace {

struct Loader {
    ComponentRegistry registry;
    World world;
    LoadContext ctx;
    Loader() {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        ctx.file = "scenes/Test.json";
        ctx.component = "";
    }
    // The cast below trusts the caller to pair T with the type name, as in Make<Camera>("Camera",
    // ...). The base class Component will do when the result is not used.
    template <typename T>
    T* Make(const std::string& type, const nlohmann::json& fields) {
        const ComponentType* t = registry.Find(type);
        EXPECT_TRUE(t) << type;
        GameObject* go = world.CreateGameObject("Thing");
        ctx.object = go;
        ctx.component = type;
        auto c = t->Create();
        // Taken before the move into AddComponent, which leaves c empty. The caller gets a pointer
        // it does not own, good for as long as the object holds the component.
        T* raw = static_cast<T*>(c.get());
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // The context has to name the field before SetField runs, since SetField may throw
            // while reading it.
            ctx.field = it.key();
            t->SetField(*raw, it.key(), it.value(), ctx);
        }
        go->AddComponent(std::move(c), t->hooks(), type);
        return raw;
    }
};

}  // namespace

TEST(RenderComponents, EveryComponentIsRegistered) {
    Loader l;
    for (const char* name : {"Camera", "FollowCamera", "SpriteRenderer", "LineRenderer", "TrailRenderer", "MeshRenderer",
                             "ShapeRenderer", "ParticleSystem", "TextRenderer"})
        EXPECT_TRUE(l.registry.Has(name)) << name;
}

TEST(RenderComponents, FieldsReadFromData) {
    Loader l;
    auto* s = l.Make<SpriteRenderer>("SpriteRenderer", {{"sprite", "stage/coin"}, {"color", "#FF000080"}, {"flipX", true},
                                                        {"drawMode", "Sliced"}, {"size", {2, 1}}, {"sortingLayer", "Foreground"}, {"orderInLayer", 3}});
    EXPECT_EQ(s->spriteName, "stage/coin");
    // The alpha byte 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(s->color.a, 0.5f, 0.01f);
    EXPECT_TRUE(s->flipX);
    EXPECT_EQ(s->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(s->sortingLayer, "Foreground");
    EXPECT_EQ(s->orderInLayer, 3);
    auto* c = l.Make<Camera>("Camera", {{"orthographicSize", 7.5}, {"fitMode", "StageWidthOrHeight"}});
    EXPECT_FLOAT_EQ(c->orthographicSize, 7.5f);
    EXPECT_EQ(c->fitMode, CameraFitMode::StageWidthOrHeight);
    auto* m = l.Make<MeshRenderer>("MeshRenderer", {{"material", {{"texture", "water"}, {"offset", {0.5, 0}}, {"tiling", {4, 1}}, {"color", "#FFFFFF80"}}}});
    EXPECT_EQ(m->material.texture, "water");
    EXPECT_EQ(m->material.offset, (Vector2{0.5f, 0}));
    EXPECT_EQ(m->material.tiling, (Vector2{4, 1}));
    auto* p = l.Make<ParticleSystem>("ParticleSystem", {{"startLifetime", {0.4, 0.65}}, {"startSpeed", 3}, {"shape", "Box"},
                                                        {"simulationSpace", "World"}, {"bursts", {{{"time", 0.5}, {"count", 12}}}}});
    EXPECT_EQ(p->startLifetime, (RandomRange{0.4f, 0.65f}));
    // A lone number gives the range built from that one value, where the pair above gives its two
    // ends.
    EXPECT_EQ(p->startSpeed, RandomRange(3.0f));
    EXPECT_EQ(p->shape, ParticleShape::Box);
    EXPECT_EQ(p->simulationSpace, SimulationSpace::World);
    ASSERT_EQ(p->bursts.size(), 1u);
    EXPECT_EQ(p->bursts[0].count, 12);
    EXPECT_FLOAT_EQ(p->bursts[0].time, 0.5f);
}

TEST(RenderComponents, BadValuesNameTheField) {
    struct Case {
        const char* type;
        nlohmann::json fields;
        const char* field;
    };
    // A value of the wrong kind is reported under its own path, such as bursts[0].count. An
    // unknown key such as amount or shader is reported under the object that holds it.
    const Case cases[] = {
        {"ParticleSystem", {{"startLifetime", "long"}}, "field startLifetime"},
        {"ParticleSystem", {{"bursts", {{{"time", 1}, {"amount", 2}}}}}, "field bursts[0]"},
        {"ParticleSystem", {{"bursts", {{{"count", "x"}}}}}, "field bursts[0].count"},
        {"MeshRenderer", {{"material", {{"offset", "left"}}}}, "field material.offset"},
        {"MeshRenderer", {{"material", {{"shader", "x"}}}}, "field material"},
        {"SpriteRenderer", {{"drawMode", "Stretched"}}, "field drawMode"},
    };
    for (const Case& c : cases) {
        Loader l;
        try {
            // Only a DataError is caught, so another exception type ends the test as a failure.
            l.Make<Component>(c.type, c.fields);
            ADD_FAILURE() << "accepted " << c.fields.dump();
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
            EXPECT_NE(what.find("scenes/Test.json"), std::string::npos) << what;
        }
    }
}
