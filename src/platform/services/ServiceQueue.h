#pragma once
// The one way a service's asynchronous result reaches the game: every completion and
// every service event is posted here and run on the main thread when the queue is
// drained, once a frame (LocalServices does it at the start of the frame). Latency is
// simulated with the queue's own clock of real seconds, so nothing needs a thread and
// results keep arriving while the game's time scale is 0.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class ServiceQueue {
public:
    // Runs `action` at the first Drain at which at least `delaySeconds` of real time have
    // passed since now (0: the next Drain). Negative delays count as 0.
    void Post(std::function<void()> action, double delaySeconds = 0.0);

    // Moves the queue's clock on by `realSeconds` and runs every action that is due,
    // earliest due time first, actions due at the same time in the order they were
    // posted. Actions posted while draining wait for the next Drain, so a handler that
    // posts again cannot keep the frame from ending. An action that throws is logged as
    // an error and the rest still run.
    void Drain(double realSeconds);

    size_t PendingCount() const { return mPending.size(); }
    // Real seconds the queue has been drained through.
    double now() const { return mNow; }
    // Drops everything pending (a service set being torn down).
    void Clear() { mPending.clear(); }

private:
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> action;
    };
    std::vector<Entry> mPending;
    double mNow = 0.0;
    uint64_t mNextOrder = 0;
    bool mDraining = false;
};

}  // namespace Engine
