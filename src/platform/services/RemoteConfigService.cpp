/*
 * Turns the fetch status and failure reason enums into fixed text.
 */
#include "platform/services/RemoteConfigService.h"

namespace Engine {

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    // Reached only by a value outside the enum; the fallback matches the initial status in
    // RemoteConfigInfo. With no default case, compilers can warn about an enumerator left out
    // above.
    return "Pending";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None: return "None";
        case FetchFailureReason::Error: return "Error";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Invalid: return "Invalid";
    }
    return "None";
}

}  // namespace Engine
