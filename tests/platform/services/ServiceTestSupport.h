#pragma once
// Helpers for tests of the services: well-formed made-up ad settings, quick latencies,
// a world with the local services installed, and readers of their record files.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/services/LocalServices.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace ServiceTest {

// 86 characters of the key alphabet; made up here, never a real key.
inline std::string MadeUpSdkKey() {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    std::string key;
    for (size_t i = 0; i < 86; ++i) key += alphabet[(i * 7) % alphabet.size()];
    return key;
}

// 16 lowercase hexadecimal digits.
inline std::string MadeUpAdUnitId() {
    std::string id;
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[(i * 5) % 16];
    return id;
}

// Settings with the ad secrets set, no failures drawn and short latencies (seconds).
inline Engine::ServiceSettings QuickSettings(const std::filesystem::path& dataDir) {
    Engine::ServiceSettings s = Engine::ServiceSettings::Load(dataDir, {}, nullptr);
    s.adSdkKey = MadeUpSdkKey();
    s.adUnitId = MadeUpAdUnitId();
    s.adInitLatency = 0.1;
    s.adLoadLatency = 0.5;
    s.adLoadFailureRate = 0.0;
    s.adDisplayFailureRate = 0.0;
    s.adVideoSeconds = 2.0;
    s.adCloseDelay = 0.5;
    s.adEndCardSeconds = 0.25;
    s.remoteFetchLatency = 0.2;
    s.dependencyCheckLatency = 0.05;
    s.pushLatency = 0.05;
    s.reviewLatency = 0.1;
    return s;
}

inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// A world whose frames drive the local services (installed for the fixture's life).
class ServiceWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit ServiceWorld(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr, uint64_t seed = 7) {
        Engine::ServiceSettings s = QuickSettings(dir.Path());
        if (adjust) adjust(s);
        services = std::make_unique<Engine::LocalServices>(s, seed);
        world.AddSystem(services.get());
        services->Install();
    }
    ~ServiceWorld() { world.RemoveSystem(services.get()); }

    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // Frames of `dt` until `seconds` of real time have passed.
    void Seconds(double seconds, double dt = kFrame) { Frames(static_cast<int>(seconds / dt + 0.999), dt); }
    std::filesystem::path File(const std::string& name) const { return dir.Path() / name; }

    StoreTest::TempDir dir;
    std::unique_ptr<Engine::LocalServices> services;  // outlives the world: components unsubscribe
    Engine::World world;
};

}  // namespace ServiceTest
