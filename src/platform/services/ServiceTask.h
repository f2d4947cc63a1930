#pragma once
// How an asynchronous service operation ended, as its continuation sees it.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class TaskStatus { Completed, Faulted, Canceled };
const char* TaskStatusName(TaskStatus status);

// Error codes of the push messaging service.
enum class PushErrorCode { Unknown, PermissionDenied, NoNetwork, ServiceUnavailable, InvalidToken, TooManyRequests };
const char* PushErrorCodeName(PushErrorCode code);

// One error inside a faulted operation. An error with `inner` errors is a group: it
// stands for the errors it holds (see ServiceTask::FlattenedErrors).
struct ServiceError {
    std::string type = "ServiceError";  // the kind of error, first word of FullText
    std::string message;
    std::optional<PushErrorCode> pushErrorCode;  // set on the push service's own errors
    std::vector<ServiceError> inner;

    // "<type>: <message>".
    std::string FullText() const;
};

class ServiceTask {
public:
    static ServiceTask Completed() { return ServiceTask(TaskStatus::Completed); }
    static ServiceTask Canceled() { return ServiceTask(TaskStatus::Canceled); }
    static ServiceTask Faulted(ServiceError error);

    TaskStatus status() const { return mStatus; }
    bool IsCompleted() const { return mStatus == TaskStatus::Completed; }
    bool IsFaulted() const { return mStatus == TaskStatus::Faulted; }
    bool IsCanceled() const { return mStatus == TaskStatus::Canceled; }
    // The error of a faulted task (a group of one or more errors); empty otherwise.
    const std::vector<ServiceError>& errors() const { return mErrors; }
    // Every error that is not a group, depth first, in order.
    std::vector<ServiceError> FlattenedErrors() const;

private:
    explicit ServiceTask(TaskStatus status) : mStatus(status) {}
    TaskStatus mStatus;
    std::vector<ServiceError> mErrors;
};

}  // namespace Engine
