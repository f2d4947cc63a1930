#include "platform/engine/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "samples/SampleTable.h"

using namespace Engine;

namespace {

class Crate : public Component {
public:
    float mass = 1.0f;
    int colour = 0;
};

class HeavyCrate : public Crate {
public:
    bool sinks = false;
};

class CursedCrate : public HeavyCrate {
public:
    int curse = 0;
};

// Reads `value` into `field` of a fresh `className` through the registry.
template <typename T>
std::unique_ptr<T> Read(const ComponentRegistry& registry, const std::string& className, const std::string& field,
                        const nlohmann::json& value) {
    const ComponentType* type = registry.Find(className);
    EXPECT_NE(type, nullptr) << className;
    auto c = std::make_unique<T>();
    LoadContext ctx;
    if (type) type->SetField(*c, field, value, ctx);
    return c;
}

// The message of the logic_error `f` throws ("" when it does not throw one).
template <typename F>
std::string LogicError(F f) {
    try {
        f();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

// Registrations whose subclass comes before its base, as static-init order may have it.
ComponentCatalogue& TestCatalogue() {
    static ComponentCatalogue catalogue;
    return catalogue;
}
STICKDUO_COMPONENT_IN(TestCatalogue(), CursedCrate, "CursedCrate", "HeavyCrate") { type.Field(FIELD(curse)); }
STICKDUO_COMPONENT_IN(TestCatalogue(), HeavyCrate, "HeavyCrate", "Crate") {
    type.Field(FIELD(sinks)).Custom("mass", [](HeavyCrate& c, const nlohmann::json& j, LoadContext&) {
        c.mass = 10.0f * j.get<float>();  // a heavy crate's own reading of a base field
    });
}
STICKDUO_COMPONENT_IN(TestCatalogue(), Crate, "Crate", "") { type.Field(FIELD(mass)).Field("color", &Crate::colour); }

TEST(ComponentRegistry, CatalogueBindsBasesBeforeSubclassesWhateverTheOrder) {
    ComponentRegistry registry;
    registry.AddCatalogue(TestCatalogue());

    // FIELD names a field after its member; an explicit name stays as written.
    EXPECT_FLOAT_EQ(Read<Crate>(registry, "Crate", "mass", 2.5)->mass, 2.5f);
    EXPECT_EQ(Read<Crate>(registry, "Crate", "color", 3)->colour, 3);
    // Two levels down the subclass has every field of the chain...
    EXPECT_EQ(Read<CursedCrate>(registry, "CursedCrate", "color", 4)->colour, 4);
    EXPECT_TRUE(Read<CursedCrate>(registry, "CursedCrate", "sinks", true)->sinks);
    EXPECT_EQ(Read<CursedCrate>(registry, "CursedCrate", "curse", 7)->curse, 7);
    // ...and a field a subclass rebinds keeps its own reading, down the chain too.
    EXPECT_FLOAT_EQ(Read<HeavyCrate>(registry, "HeavyCrate", "mass", 2)->mass, 20.0f);
    EXPECT_FLOAT_EQ(Read<CursedCrate>(registry, "CursedCrate", "mass", 2)->mass, 20.0f);
    EXPECT_FALSE(registry.Find("Crate")->HasField("sinks"));
}

TEST(ComponentRegistry, RegisteringANameTwiceNamesBothRegistrations) {
    ComponentRegistry registry;
    const int first = __LINE__ + 1;
    registry.Register<Crate>("Crate");
    std::string error = LogicError([&] { registry.Register<HeavyCrate>("Crate"); });
    const int second = __LINE__ - 1;

    const std::string file = "tests/platform/engine/ComponentRegistryTest.cpp:";
    EXPECT_NE(error.find("\"Crate\" registered twice"), std::string::npos) << error;
    EXPECT_NE(error.find(file + std::to_string(first)), std::string::npos) << error;
    EXPECT_NE(error.find(file + std::to_string(second)), std::string::npos) << error;
    // The first registration stays.
    auto made = registry.Find("Crate")->Create();
    EXPECT_EQ(dynamic_cast<HeavyCrate*>(made.get()), nullptr);
}

TEST(ComponentRegistry, UnknownBasesAndInheritanceCyclesAreErrorsNamingTheType) {
    struct Case {
        const char* what;
        std::function<void(ComponentRegistry&)> register_;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"unknown base", [](ComponentRegistry& r) { r.Register<HeavyCrate>("HeavyCrate").Inherit("Crat"); },
         {"\"HeavyCrate\"", "\"Crat\"", "not registered", "ComponentRegistryTest.cpp:"}},
        {"cycle",
         [](ComponentRegistry& r) {
             r.Register<Crate>("Crate").Inherit("CursedCrate");
             r.Register<HeavyCrate>("HeavyCrate").Inherit("Crate");
             r.Register<CursedCrate>("CursedCrate").Inherit("HeavyCrate");
         },
         {"cycle", "Crate -> CursedCrate -> HeavyCrate -> Crate"}},
        {"own base", [](ComponentRegistry& r) { r.Register<Crate>("Crate").Inherit("Crate"); },
         {"cycle", "Crate -> Crate"}},
    };
    for (const auto& c : cases) {
        ComponentRegistry registry;
        c.register_(registry);
        std::string error = LogicError([&] { registry.Find("Crate"); });
        ASSERT_FALSE(error.empty()) << c.what;
        for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    }
}

// The libraries are linked whole: registrations in files nothing else references reach
// the catalogues, and the samples' types stay out of the one scenes load with.
TEST(ComponentRegistry, MainCatalogueHoldsPlatformAndGameTypesButNoSampleTypes) {
    ComponentRegistry game;
    game.AddCatalogue(ComponentCatalogue::Main());
    for (const char* name : {"Rigidbody2D", "Image", "PickableItem", "CoinItem", "StickmanWater", "TutShow", "IFade"})
        EXPECT_TRUE(game.Has(name)) << name;
    for (const char* name : {"InputSampleMover", "SoundSampleDirector"}) EXPECT_FALSE(game.Has(name)) << name;

    ComponentRegistry samples;
    samples.AddCatalogue(SampleComponents());
    EXPECT_TRUE(samples.Has("InputSampleMover"));
    EXPECT_TRUE(samples.Has("SoundSampleDirector"));
}

}  // namespace
