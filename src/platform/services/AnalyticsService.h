#pragma once
// The hosted analytics service: a check of what it needs on the device, a collection
// switch, and events with typed parameters. Completions arrive through the
// ServiceQueue, on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// What the dependency check found. Anything but Available means the service cannot run.
enum class DependencyStatus { Available, Missing, Disabled, OutOfDate, Updating, PermissionDenied, Other };
const char* DependencyStatusName(DependencyStatus status);
// From a name of DependencyStatusName (case-sensitive); false for anything else.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out);

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    static AnalyticsParameter Integer(std::string name, int64_t v) { return {std::move(name), v}; }
    static AnalyticsParameter Number(std::string name, double v) { return {std::move(name), v}; }
    static AnalyticsParameter Text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Checks (and where it can, repairs) what the service needs; `done` receives the
    // status later, from the queue.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Events logged while collection is off are dropped. On by default.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
    // Event names: a letter, then letters, digits and '_', at most 40 in all; an event
    // with another name is dropped with a warning.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace Engine
