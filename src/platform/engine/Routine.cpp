#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"

namespace Engine {

const char* RoutineStatusName(RoutineStatus status) {
    switch (status) {
        case RoutineStatus::Running: return "Running";
        case RoutineStatus::Completed: return "Completed";
        case RoutineStatus::Stopped: return "Stopped";
        case RoutineStatus::Aborted: return "Aborted";
        case RoutineStatus::Failed: return "Failed";
    }
    return "?";
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (mHandle) mHandle.destroy();
        mHandle = o.mHandle;
        o.mHandle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (mHandle) mHandle.destroy();
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->finished = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = mHandle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = mHandle;
    return mHandle;
}

void Routine::await_resume() const {
    if (mHandle && mHandle.promise().error) std::rethrow_exception(mHandle.promise().error);
}

namespace {
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double target, std::function<bool()> pred = {}) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->wait.kind = kind;
    s->wait.target = target;
    s->wait.frame = Time::frameCount();
    s->wait.predicate = std::move(pred);
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::GameTime, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::RealTime, Time::realtimeSinceStartupAsDouble() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Kind::NextFrame, 0.0); }

void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Until, 0.0, predicate);
}

}  // namespace Engine
