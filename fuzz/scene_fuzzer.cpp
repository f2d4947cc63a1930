// Any bytes as a scene, and as a prefab placed in a scene: the guarded parse, prefab
// expansion against the shipped prefabs (overrides, nesting), and the fields of a probe
// type of every kind the loader binds, built into a world. Every fault must be a
// DataError that leaves nothing of the scene behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataEvent.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

namespace {

enum class FuzzMode { Slow, Fast };

class FuzzProbe : public Engine::Component {
public:
    int count = 0;
    float speed = 0;
    double span = 0;
    bool on = false;
    std::string label;
    Engine::Color tint;
    FuzzMode mode = FuzzMode::Slow;
    Engine::Vector2 size;
    Engine::Vector3 offset;
    std::vector<Engine::Vector2> points;
    std::vector<float> weights;
    Engine::Ref<Engine::GameObject> other;
    Engine::Ref<FuzzProbe> probe;
    Engine::DataEvent onHit;
    void Poke() { ++count; }
};

Engine::ComponentRegistry& Registry() {
    static Engine::ComponentRegistry registry = [] {
        Engine::ComponentRegistry r;
        r.Register<FuzzProbe>("Probe")
            .Field("count", &FuzzProbe::count)
            .Field("speed", &FuzzProbe::speed)
            .Field("span", &FuzzProbe::span)
            .Field("on", &FuzzProbe::on)
            .Field("label", &FuzzProbe::label)
            .Field("tint", &FuzzProbe::tint)
            .Field("mode", &FuzzProbe::mode)
            .Field("size", &FuzzProbe::size)
            .Field("offset", &FuzzProbe::offset)
            .Field("points", &FuzzProbe::points)
            .Field("weights", &FuzzProbe::weights)
            .Field("other", &FuzzProbe::other)
            .Field("probe", &FuzzProbe::probe)
            .Field("onHit", &FuzzProbe::onHit)
            .Method("Poke", &FuzzProbe::Poke);
        r.Enum<FuzzMode>({{"Slow", FuzzMode::Slow}, {"Fast", FuzzMode::Fast}});
        return r;
    }();
    return registry;
}

void Build(Engine::World& world, const Engine::SceneLoader& loader, const nlohmann::json& scene) {
    std::string error;
    world.LoadSceneNow("Fuzz", 0, [&](Engine::World& w, std::string& err) {
        try {
            loader.BuildScene(w, scene, "scenes/Fuzz.json");
            return true;
        } catch (const Engine::DataError& e) {
            err = e.what();
            return false;
        }
    }, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The readers report every fault they refuse; printing them would be most of the run.
    static const bool quiet = [] {
        Engine::Log::SetStderrLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
    nlohmann::json j;
    try {
        j = Engine::DataFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "scenes/Fuzz.json");
    } catch (const Engine::DataError&) {
        return 0;
    }
    static const Engine::SceneLoader loader(Registry(), STICKDUO_ASSET_DIR);
    Engine::World world;
    Build(world, loader, j);                                       // as a scene file
    Build(world, loader, nlohmann::json{{"objects", {j}}});        // as a prefab's object
    if (j.is_object() && !j.contains("prefab")) {
        nlohmann::json instance = {{"prefab", "Coin"}, {"override", j}};  // as an override of a shipped prefab
        Build(world, loader, nlohmann::json{{"objects", {instance}}});
    }
    return 0;
}
