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

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->leaf = p.continuation;
        // Started by the awaiting routine's await_suspend, which is still on the stack:
        // it sees this frame done and lets its routine go on. Else resume it here; it
        // may destroy this frame, which is not touched after.
        if (!p.startedInline) p.continuation.resume();
        return;
    }
    if (p.state) p.state->finished = true;
}

bool Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = mHandle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = mHandle;
    child.startedInline = true;
    mHandle.resume();
    child.startedInline = false;
    // Done already: the parent is the leaf again (set at the final suspend) and goes on.
    return !mHandle.done();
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
    // RoutineRunner::Ready holds back until the frame count passes this value, so even
    // WaitForSeconds(0) lasts into the next frame.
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
