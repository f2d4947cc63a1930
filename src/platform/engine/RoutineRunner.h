#pragma once
// Resumes started routines once a frame, after Update (see World.h).
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace Engine {

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs `routine` until its first wait. A routine that is still waiting afterwards is
    // kept in a pending list that joins the running ones at the next Tick, so starting
    // one from inside a routine never touches the list being walked.
    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
    // Ends a routine with `status` (Stopped or Aborted). Its frames are destroyed at once,
    // or right after it suspends when it is the one running now.
    void End(RoutineState& state, RoutineStatus status);
    // Resumes every routine whose wait is over, in start order.
    void Tick();
    void Clear();
    size_t RunningCount() const;

private:
    void Resume(RoutineState& s);
    static bool Ready(const RoutineWait& w);
    static void Finish(RoutineState& s);

    std::vector<std::shared_ptr<RoutineState>> mRunning;
    std::vector<std::shared_ptr<RoutineState>> mPending;
};

}  // namespace Engine
