/*
 * Lets a caller swap the system clock for a stored instant. Setting, advancing and resetting all
 * act on one process-wide optional; while it is empty, Now() reads the real time.
 */
#include "platform/engine/Clock.h"

namespace Engine {

std::optional<Clock::TimePoint>& Clock::Override() {
    static std::optional<TimePoint> value;
    return value;
}

Clock::TimePoint Clock::Now() {
    auto& o = Override();
    return o ? *o : std::chrono::system_clock::now();
}

void Clock::SetNow(TimePoint t) { Override() = t; }

// Once this has run, time stands still between calls, because Now() keeps returning the stored
// sum.
void Clock::Advance(std::chrono::seconds by) { Override() = Now() + by; }

void Clock::UseSystemClock() { Override().reset(); }

bool Clock::IsOverridden() { return Override().has_value(); }

std::tm Clock::ToLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

std::tm Clock::ToUtc(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm out{};
    gmtime_r(&tt, &out);
    return out;
}

}  // namespace Engine
