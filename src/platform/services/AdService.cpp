/*
 * Turns ad error codes into fixed text, spelled like the enumerators.
 */
#include "platform/services/AdService.h"

namespace Engine {

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified: return "Unspecified";
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::NotInitialised: return "NotInitialised";
        case AdErrorCode::InvalidAdUnit: return "InvalidAdUnit";
        case AdErrorCode::AdNotReady: return "AdNotReady";
        case AdErrorCode::AlreadyShowing: return "AlreadyShowing";
        case AdErrorCode::DisplayFailed: return "DisplayFailed";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is then still a valid string, not null.
    return "Unspecified";
}

}  // namespace Engine
