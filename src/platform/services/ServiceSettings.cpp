/*
 * Builds a ServiceSettings in layers: the field defaults first, then settings.json from the data
 * directory, then two environment variables, so a later layer wins. The JSON step is driven by a
 * table from key to reader, and each reader checks one value and writes one field, so a bad value
 * costs only its own key. A file that cannot be parsed, or whose root is not an object, changes no
 * field.
 */
#include "platform/services/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kRemoteConfigFile = "remote-config.json";

// Names the key but never the value, which for some keys is a secret.
void Warn(const std::string& key, const std::string& why) {
    Log::Warning(std::string(kSettingsFile) + ": \"" + key + "\" " + why + "; the default stays");
}

// The readers of one key each: they check the value and set the field.
using Reader = std::function<void(ServiceSettings&, const std::string& key, const nlohmann::json& value)>;

// The reader holds a pointer to member, not a reference to an object, so one table entry serves
// whichever ServiceSettings is passed to it.
Reader Text(std::string ServiceSettings::*field) {
    return [field](ServiceSettings& s, const std::string& key, const nlohmann::json& v) {
        if (!v.is_string()) return Warn(key, "is not a text");
        // An empty text is no value, as an empty environment variable is.
        if (!v.get<std::string>().empty()) s.*field = v.get<std::string>();
    };
}

Reader Number(double ServiceSettings::*field, double min, double max) {
    return [field, min, max](ServiceSettings& s, const std::string& key, const nlohmann::json& v) {
        if (!v.is_number()) return Warn(key, "is not a number");
        double d = v.get<double>();
        // Both bounds are allowed, and the negated form also refuses a NaN, since its comparisons
        // are false. For adLoadFailureRate (0 to 1), a value of 1 is taken, while 1.5 is refused
        // and leaves 0.1.
        if (!(d >= min && d <= max))
            return Warn(key, "is outside " + std::to_string(min) + " .. " + std::to_string(max));
        s.*field = d;
    };
}

// Built on the first call and shared afterwards. A new setting needs an entry here, or its key is
// reported as unknown. kLong is one day (86400 seconds), so remoteThrottleSeconds may reach 30
// days, 2592000.
const std::map<std::string, Reader>& Readers() {
    constexpr double kLong = 24 * 3600.0;
    static const std::map<std::string, Reader> readers = {
        {"adSdkKey", Text(&ServiceSettings::adSdkKey)},
        {"adUnitId", Text(&ServiceSettings::adUnitId)},
        {"adInitLatency", Number(&ServiceSettings::adInitLatency, 0, kLong)},
        {"adLoadLatency", Number(&ServiceSettings::adLoadLatency, 0, kLong)},
        {"adLoadFailureRate", Number(&ServiceSettings::adLoadFailureRate, 0, 1)},
        {"adDisplayFailureRate", Number(&ServiceSettings::adDisplayFailureRate, 0, 1)},
        {"adVideoSeconds", Number(&ServiceSettings::adVideoSeconds, 0.1, 600)},
        {"adCloseDelay", Number(&ServiceSettings::adCloseDelay, 0, 600)},
        {"adEndCardSeconds", Number(&ServiceSettings::adEndCardSeconds, 0, 600)},
        {"remoteFetchLatency", Number(&ServiceSettings::remoteFetchLatency, 0, kLong)},
        {"remoteThrottleSeconds", Number(&ServiceSettings::remoteThrottleSeconds, 0, 30 * kLong)},
        {"dependencyCheckLatency", Number(&ServiceSettings::dependencyCheckLatency, 0, kLong)},
        {"dependencyStatus",
         [](ServiceSettings& s, const std::string& key, const nlohmann::json& v) {
             DependencyStatus status;
             // The type test must come first: get<std::string>() throws on a value that is not a
             // string, and that exception is not caught in ReadFile.
             if (!v.is_string() || !ParseDependencyStatus(v.get<std::string>(), status))
                 return Warn(key, "is not a dependency status (Available, UnavailableMissing, ...)");
             s.dependencyStatus = status;
         }},
        {"pushLatency", Number(&ServiceSettings::pushLatency, 0, kLong)},
        {"reviewLatency", Number(&ServiceSettings::reviewLatency, 0, kLong)},
    };
    return readers;
}

void ReadFile(ServiceSettings& s, const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code, exists() returns false instead of throwing, so a path that cannot be
    // examined counts as a missing file, without a warning.
    if (!std::filesystem::exists(file, ec)) return;
    nlohmann::json j;
    try {
        // Only the position of a syntax error: the parser's quote of the text may be the key.
        j = DataFile::Parse(DataFile::ReadText(file, file.string()), file.string(), /*quoteText=*/false);
    } catch (const DataError& e) {
        Log::Warning(std::string(e.what()) + "; every service setting keeps its default");
        return;
    }
    if (!j.is_object()) {
        Log::Warning(file.string() + " is not a JSON object; every service setting keeps its default");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto reader = Readers().find(it.key());
        if (reader == Readers().end()) {
            Log::Warning(std::string(kSettingsFile) + ": unknown key \"" + it.key() + "\" is ignored");
            continue;
        }
        reader->second(s, it.key(), it.value());
    }
}

}  // namespace

ServiceSettings::Environment ServiceSettings::SystemEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // The result is copied into a string at once, because later changes to the environment may
        // invalidate the pointer. A variable set to nothing comes back as an empty text, not as
        // nullopt.
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& dataDir, const std::string& remoteConfigFile,
                                      const Environment& environment) {
    ServiceSettings s;
    s.dataDir = dataDir;
    // A given path is used as it stands: a relative one is not joined to dataDir.
    s.remoteConfigFile = remoteConfigFile.empty() ? dataDir / kRemoteConfigFile : std::filesystem::path(remoteConfigFile);
    ReadFile(s, dataDir / kSettingsFile);
    // An empty function skips this layer, as calling it would throw. An empty variable does not
    // erase what settings.json gave.
    if (environment) {
        if (auto key = environment(kSdkKeyVariable); key && !key->empty()) s.adSdkKey = *key;
        if (auto unit = environment(kAdUnitVariable); unit && !unit->empty()) s.adUnitId = *unit;
    }
    return s;
}

void ServiceSettings::LogSummary() const {
    Log::Debug(std::string("ad SDK key: ") + (adSdkKey.empty() ? "missing" : "set"));
    // An id equal to kLocalAdUnitId reads as "local" wherever it came from.
    const char* unit = adUnitId.empty() ? "missing" : adUnitId == kLocalAdUnitId ? "local" : "set";
    Log::Debug(std::string("ad unit id: ") + unit);
}

}  // namespace Engine
