/*
 * Converts dependency statuses to text and back, with the naming switch as the one source of both
 * directions.
 */
#include "platform/services/AnalyticsService.h"


namespace Engine {
namespace {

// The parser tries only what is listed here, so a new status has to be added here as well as to
// the switch.
constexpr DependencyStatus kAll[] = {DependencyStatus::Available,  DependencyStatus::Missing,
                                     DependencyStatus::Disabled,   DependencyStatus::OutOfDate,
                                     DependencyStatus::Updating,   DependencyStatus::PermissionDenied,
                                     DependencyStatus::Other};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::Missing: return "UnavailableMissing";
        case DependencyStatus::Disabled: return "UnavailableDisabled";
        case DependencyStatus::OutOfDate: return "UnavailableOutOfDate";
        case DependencyStatus::Updating: return "UnavailableUpdating";
        case DependencyStatus::PermissionDenied: return "UnavailablePermission";
        case DependencyStatus::Other: return "UnavailableOther";
    }
    return "UnavailableOther";
}

// Compares with each status's name in turn: "UnavailableMissing" gives Missing, while plain
// "Missing" matches nothing. On false, `out` keeps its earlier value.
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out) {
    for (DependencyStatus s : kAll) {
        if (name == DependencyStatusName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
