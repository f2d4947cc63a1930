#pragma once
// Routines: multi-step behaviour written as C++20 coroutines, owned by a component
// and resumed by the frame loop (see World.h for when).
//
//   Routine Blink(float period) {           // inputs by value: a routine outlives its caller's frame
//       for (;;) {
//           co_await WaitForSeconds(period);  // scaled game time
//           Toggle();
//       }
//   }
//   StartCoroutine(Blink(0.5f));
//
// Awaitables: WaitForSeconds (scaled game time), WaitForSecondsRealtime (real time,
// runs while the time scale is 0), NextFrame, WaitUntil(predicate), and another
// Routine (nested: the caller goes on when it ends, an exception in it reaches the
// caller). Every wait resumes in a later frame than the one it started in.
// A routine ends in one explicit state: Completed, Stopped (StopCoroutine), Aborted
// (its owner was destroyed or deactivated) or Failed (an exception escaped it; logged).
// Capturing lambdas that are coroutines dangle once the lambda is gone: write routines
// as member or free functions taking their inputs by value.
// The browser build's standard library (libc++ 13) has the coroutine types only in
// <experimental/coroutine>; the compiler takes them from either. Engine::coro names
// whichever this build has.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace Engine::coro
#else
#include <experimental/coroutine>
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace Engine::coro
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Component;
struct RoutineState;

enum class RoutineStatus { Running, Completed, Stopped, Aborted, Failed };
const char* RoutineStatusName(RoutineStatus status);

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        // Hands control back to the awaiting routine, if any (resuming it here unless it
        // is still inside its own await_suspend), else marks the whole routine finished.
        // No handle is returned for the caller to jump to: that (symmetric transfer)
        // needs tail calls, which the browser build does not have.
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;  // the started routine this frame belongs to
        Handle continuation{};          // the routine awaiting this one, if nested
        bool startedInline = false;     // running inside the awaiting routine's await_suspend
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(o.mHandle) { o.mHandle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle handle() const { return mHandle; }
    bool valid() const { return static_cast<bool>(mHandle); }

    // Awaiting a routine runs it nested in the caller: at once, and the caller goes on
    // in the same frame when it ends without waiting (false: do not suspend).
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    Handle mHandle{};
};

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::None;
    double target = 0.0;     // seconds of game or real time
    uint64_t frame = 0;      // frame in which the wait began
    std::function<bool()> predicate;
};

// One started routine: shared by the runner, the owner and every handle to it.
struct RoutineState {
    RoutineStatus status = RoutineStatus::Running;
    Routine top;                     // owns the outermost frame (and through it the nested ones)
    Routine::Handle leaf{};          // the innermost frame, the one that waits
    RoutineWait wait;
    Component* owner = nullptr;      // cleared when the routine ends
    bool resuming = false;
    bool finished = false;           // the outermost frame reached its end
};

// What StartCoroutine returns; keeps only the state record alive, never the owner.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : mState(std::move(s)) {}
    RoutineStatus status() const { return mState ? mState->status : RoutineStatus::Aborted; }
    bool IsRunning() const { return status() == RoutineStatus::Running; }
    bool valid() const { return static_cast<bool>(mState); }
    const std::shared_ptr<RoutineState>& state() const { return mState; }

private:
    std::shared_ptr<RoutineState> mState;
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
