#pragma once
// A world with the local services installed, the shared store open on a private file,
// and Config's constants put back afterwards: the ground the game's service components
// run on in tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/engine/Clock.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"

class GameServicesFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    // Call first in SetUp (or in the test) to change the settings.
    void MakeWorld(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr) {
        w = std::make_unique<ServiceTest::ServiceWorld>(adjust);
        ASSERT_TRUE(Engine::PreferenceStore::Shared().Open(w->dir / "prefs.db"));
    }
    void TearDown() override {
        if (w) Engine::PreferenceStore::Shared().Close();
        w.reset();
        Engine::Clock::UseSystemClock();
    }
    void Seconds(double s) { w->Seconds(s, kFrame); }
    // Frames until `done` holds, at most `limit` seconds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, double limit = 10.0) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            w->world.Frame(kFrame);
        }
        return done();
    }
    std::vector<nlohmann::json> Attribution() const { return ServiceTest::ReadJsonLines(w->File("attribution.jsonl")); }
    std::vector<nlohmann::json> Analytics() const { return ServiceTest::ReadJsonLines(w->File("analytics.jsonl")); }
    // Both record files merged in the order they were written.
    std::vector<std::string> RecordedEvents() const {
        auto all = Attribution();
        for (auto& r : Analytics()) all.push_back(r);
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a["seq"] < b["seq"]; });
        std::vector<std::string> names;
        for (auto& r : all) names.push_back(r["event"]);
        return names;
    }
    Engine::LocalServices& services() { return *w->services; }

    Engine::LogCapture log;
    std::unique_ptr<ServiceTest::ServiceWorld> w;
};
