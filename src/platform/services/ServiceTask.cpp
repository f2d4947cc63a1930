/*
 * Gives names to task states and push error codes, and builds and unpacks faulted tasks. Faulted
 * stores a single top-level error, which may itself be a group. FlattenedErrors walks that tree
 * and returns copies of its leaves.
 */
#include "platform/services/ServiceTask.h"

namespace Engine {
namespace {

// Recurses into groups and keeps only leaves: a group holding A and a group of B and C yields A,
// B, C. The type and message of a group itself are dropped.
void Flatten(const std::vector<ServiceError>& errors, std::vector<ServiceError>& out) {
    for (const ServiceError& e : errors) {
        if (e.inner.empty()) {
            out.push_back(e);
        } else {
            Flatten(e.inner, out);
        }
    }
}

}  // namespace

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Completed: return "Completed";
        case TaskStatus::Faulted: return "Faulted";
        case TaskStatus::Canceled: return "Canceled";
    }
    return "Unknown";
}

const char* PushErrorCodeName(PushErrorCode code) {
    switch (code) {
        case PushErrorCode::Unknown: return "Unknown";
        case PushErrorCode::PermissionDenied: return "PermissionDenied";
        case PushErrorCode::NoNetwork: return "NoNetwork";
        case PushErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case PushErrorCode::InvalidToken: return "InvalidToken";
        case PushErrorCode::TooManyRequests: return "TooManyRequests";
    }
    return "Unknown";
}

std::string ServiceError::FullText() const { return type + ": " + message; }

ServiceTask ServiceTask::Faulted(ServiceError error) {
    ServiceTask t(TaskStatus::Faulted);
    t.mErrors.push_back(std::move(error));
    return t;
}

std::vector<ServiceError> ServiceTask::FlattenedErrors() const {
    std::vector<ServiceError> out;
    Flatten(mErrors, out);
    return out;
}

}  // namespace Engine
