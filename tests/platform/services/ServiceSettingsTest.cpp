/*
 * Checks how settings are put together from a settings.json in a data directory and a lookup of
 * environment variables, and what loading and summarising them writes to the log. Each case works
 * in a temporary directory of its own and passes Load a made-up environment where the variables
 * matter. A LogCapture has to exist before the calls whose lines it is to examine. The last test
 * carries the settings on into the local services, since those log as well.
 */
#include "platform/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/LogCapture.h"
#include "platform/services/LocalServices.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace {

using Engine::LogCapture;
using Engine::ServiceSettings;

// The lambda holds its own copy of the map, so it outlives the argument. A name not in the map
// gives nullopt and a variable set to "" gives an empty string, so a test can tell unset from
// empty.
ServiceSettings::Environment FakeEnvironment(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ServiceSettings, TheEnvironmentWinsOverTheFileForTheSecretsAndTheFileSetsTheRest) {
    StoreTest::TempDir dir;
    const std::string fileKey = ServiceTest::MadeUpSdkKey();
    // As long as the made-up key in the file but different text, so the comparison shows which
    // source won.
    const std::string envKey(86, 'Q');
    // A strict JSON parser would reject the first line, so the values read below also prove that
    // comments are accepted.
    StoreTest::WriteBytes(dir / "settings.json", "// comments are fine\n{ \"adSdkKey\": \"" + fileKey +
                                                     "\", \"adUnitId\": \"" + ServiceTest::MadeUpAdUnitId() +
                                                     "\", \"adLoadFailureRate\": 0.25, \"adVideoSeconds\": 3,"
                                                     " \"dependencyStatus\": \"UnavailableMissing\" }");
    // Only the key is in the environment, so the ad unit has to come from the file. The empty path
    // asks for the default remote config file, inside the data directory.
    ServiceSettings s = ServiceSettings::Load(dir.Path(), {}, FakeEnvironment({{"STICKDUO_AD_SDK_KEY", envKey}}));
    EXPECT_EQ(s.adSdkKey, envKey);
    EXPECT_EQ(s.adUnitId, ServiceTest::MadeUpAdUnitId());
    EXPECT_DOUBLE_EQ(s.adLoadFailureRate, 0.25);
    EXPECT_DOUBLE_EQ(s.adVideoSeconds, 3.0);
    EXPECT_EQ(s.dependencyStatus, Engine::DependencyStatus::Missing);
    EXPECT_EQ(s.remoteConfigFile, dir / "remote-config.json");

    // The same file without variables: the key falls back to the file's, and a path that is given
    // is kept as it stands, not joined to the data directory.
    ServiceSettings given = ServiceSettings::Load(dir.Path(), "elsewhere.json", FakeEnvironment({}));
    EXPECT_EQ(given.adSdkKey, fileKey);
    EXPECT_EQ(given.remoteConfigFile, std::filesystem::path("elsewhere.json"));
}

// A fresh data directory (or empty values) gives no key and the local service's own
// unit, which the local ad service serves: its videos need no secret.
TEST(ServiceSettings, WithoutSecretsTheKeyIsEmptyAndTheUnitIsTheLocalOne) {
    struct Case {
        const char* how;
        const char* file;  // settings.json, when any
        std::map<std::string, std::string> environment;
    } cases[] = {
        {"a fresh data directory", nullptr, {}},
        {"empty values in the file", "{ \"adSdkKey\": \"\", \"adUnitId\": \"\" }", {}},
        {"empty variables", nullptr, {{"STICKDUO_AD_SDK_KEY", ""}, {"STICKDUO_AD_UNIT_ID", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        StoreTest::TempDir dir;
        if (c.file) StoreTest::WriteBytes(dir / "settings.json", c.file);
        // One capture per case, made before Load, so warnings from loading are seen and no case
        // passes on another's lines.
        LogCapture log;
        ServiceSettings s = ServiceSettings::Load(dir.Path(), {}, FakeEnvironment(c.environment));
        EXPECT_TRUE(s.adSdkKey.empty());
        EXPECT_EQ(s.adUnitId, ServiceSettings::kLocalAdUnitId);
        EXPECT_TRUE(Engine::LocalAdService::IsWellFormedAdUnitId(s.adUnitId));
        s.LogSummary();
        EXPECT_TRUE(log.Has("ad SDK key: missing"));
        EXPECT_TRUE(log.Has("ad unit id: local"));
        // Having no secrets is a normal state, so even empty values must not raise a warning.
        for (const auto& line : log.Lines()) EXPECT_EQ(line.level, Engine::LogLevel::Debug) << line.text;
    }
}

TEST(ServiceSettings, BadValuesWarnByKeyAndKeepTheDefaults) {
    StoreTest::TempDir dir;
    // Four separate mistakes: a number out of range, text in place of a number, a key that is
    // nearly "adUnitId", and an unknown status. Each must be reported without stopping the rest
    // from being read.
    StoreTest::WriteBytes(dir / "settings.json",
                          "{ \"adLoadFailureRate\": 2, \"adLoadLatency\": \"slow\", \"adUnit\": \"x\","
                          " \"dependencyStatus\": \"Fine\" }");
    LogCapture log;
    ServiceSettings s = ServiceSettings::Load(dir.Path(), {}, FakeEnvironment({}));
    // Comparing with a default-constructed object keeps the test true when a default is changed.
    ServiceSettings defaults;
    EXPECT_DOUBLE_EQ(s.adLoadFailureRate, defaults.adLoadFailureRate);
    EXPECT_DOUBLE_EQ(s.adLoadLatency, defaults.adLoadLatency);
    EXPECT_EQ(s.dependencyStatus, Engine::DependencyStatus::Available);
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "\"adLoadFailureRate\" is outside"));
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "\"adLoadLatency\" is not a number"));
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "unknown key \"adUnit\""));
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "\"dependencyStatus\" is not a dependency status"));
}

// The key must not reach the log by any path: the summary, a broken file around it, a
// malformed key given to the ad service.
TEST(ServiceSettings, TheSecretsAreNeverLogged) {
    StoreTest::TempDir dir;
    const std::string key = ServiceTest::MadeUpSdkKey();
    LogCapture log;
    // The bare word after the key breaks the JSON close to it, so a parser message that quoted the
    // nearby text would give the key away.
    StoreTest::WriteBytes(dir / "settings.json", "{ \"adSdkKey\": \"" + key + "\", oops }");
    ServiceSettings broken = ServiceSettings::Load(dir.Path(), {}, FakeEnvironment({}));
    EXPECT_TRUE(broken.adSdkKey.empty());
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, "not valid JSON"));
    broken.LogSummary();
    EXPECT_TRUE(log.Has("ad SDK key: missing"));

    ServiceSettings s = ServiceTest::QuickSettings(dir.Path());
    // 41 characters, the last outside the key alphabet. The first 40 are still those of the key,
    // so the search below would notice them in the log.
    s.adSdkKey = key.substr(0, 40) + "!";  // malformed
    Engine::LocalServices services(s, 1);
    services.Install();
    // "set" tells only that a value is present; this key is malformed and is still reported so.
    EXPECT_TRUE(log.Has("ad SDK key: set"));
    EXPECT_TRUE(log.Has("ad unit id: set"));
    services.ads().SetSdkKey(s.adSdkKey);
    services.ads().Initialise();
    EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Error, "SDK key is malformed"));
    // Comes last so that it covers every line logged above. Searching for the first 20 characters
    // also catches a key that was logged cut short.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(key.substr(0, 20)), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(s.adUnitId), std::string::npos) << line.text;
    }
}

}  // namespace
