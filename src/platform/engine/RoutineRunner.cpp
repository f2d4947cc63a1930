/*
 * Starts routines, polls their waits once per Tick and settles how each one ends. Start runs a
 * routine to its first wait and parks it in the pending list; Tick merges that list into the
 * running one, resumes the leaf of each routine whose wait is over, then drops the ended ones.
 * Resume and End share the status and the resuming flag, which decide who destroys the frames.
 */
#include "platform/engine/RoutineRunner.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
    for (auto* list : {&mRunning, &mPending})
        for (auto& s : *list)
            if (s->status == RoutineStatus::Running) End(*s, RoutineStatus::Aborted);
    mRunning.clear();
    mPending.clear();
}

size_t RoutineRunner::RunningCount() const {
    size_t n = 0;
    for (auto* list : {&mRunning, &mPending})
        for (auto& s : *list) n += s->status == RoutineStatus::Running;
    return n;
}

std::shared_ptr<RoutineState> RoutineRunner::Start(Component* owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    if (!routine.valid()) {
        s->status = RoutineStatus::Completed;
        return s;
    }
    s->top = std::move(routine);
    // The frame points back at its state with a raw pointer, which holds because the state owns
    // the frame.
    s->top.handle().promise().state = s.get();
    s->leaf = s->top.handle();
    Resume(*s);
    if (s->status == RoutineStatus::Running) mPending.push_back(s);
    return s;
}

void RoutineRunner::Finish(RoutineState& s) {
    s.owner = nullptr;
    s.wait = {};
    s.leaf = {};
    s.top = Routine{};  // destroys the outermost frame, and with it every nested one
}

void RoutineRunner::End(RoutineState& s, RoutineStatus status) {
    if (s.status != RoutineStatus::Running) return;
    s.status = status;
    // A coroutine frame must not be destroyed while it is executing, so in that case Resume calls
    // Finish once control is back.
    if (!s.resuming) Finish(s);
}

void RoutineRunner::Resume(RoutineState& s) {
    s.resuming = true;
    // Cleared before resuming, because the next co_await fills it in again during resume().
    s.wait = {};
    s.leaf.resume();
    s.resuming = false;
    // A status set by End during the resume wins: a routine stopped while it runs stays Stopped
    // even if it then reaches its end.
    if (s.finished && s.status == RoutineStatus::Running) {
        if (auto err = s.top.handle().promise().error) {
            s.status = RoutineStatus::Failed;
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            std::string owner = s.owner && s.owner->gameObject() ? s.owner->gameObject()->Path() : "?";
            Log::Error("routine of " + owner + " failed: " + what);
        } else {
            s.status = RoutineStatus::Completed;
        }
    }
    if (s.status != RoutineStatus::Running) Finish(s);
}

bool RoutineRunner::Ready(const RoutineWait& w) {
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        // The small tolerance keeps rounding in the summed time from costing an extra frame.
        case RoutineWait::Kind::GameTime: return Time::timeAsDouble() >= w.target - 1e-9;
        case RoutineWait::Kind::RealTime: return Time::realtimeSinceStartupAsDouble() >= w.target - 1e-9;
        case RoutineWait::Kind::Until: return !w.predicate || w.predicate();
    }
    return true;
}

void RoutineRunner::Tick() {
    if (!mPending.empty()) {
        mRunning.insert(mRunning.end(), std::make_move_iterator(mPending.begin()), std::make_move_iterator(mPending.end()));
        mPending.clear();
    }
    const size_t n = mRunning.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = mRunning[i];  // a copy: the state must outlive its own resumption
        if (s->status != RoutineStatus::Running) continue;
        if (!Ready(s->wait)) continue;
        Resume(*s);
    }
    // Ended entries are only skipped during the walk and removed here, so the indices above stay
    // valid.
    std::erase_if(mRunning, [](const std::shared_ptr<RoutineState>& s) { return s->status != RoutineStatus::Running; });
}

}  // namespace Engine
