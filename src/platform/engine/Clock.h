#pragma once
// The wall clock, as the game sees it. Nothing reads the system clock but this, so a
// test can set the date (a new day, eight hours later) and a headless run can be
// repeated.
#include <chrono>
#include <ctime>
#include <optional>

namespace Engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current UTC instant: the system clock, or the value set by SetNow.
    static TimePoint Now();
    // From now on Now() returns `t` (until Advance, SetNow or UseSystemClock).
    static void SetNow(TimePoint t);
    // Moves a set clock forward (or the system clock's reading, which then becomes set).
    static void Advance(std::chrono::seconds by);
    static void UseSystemClock();
    static bool IsOverridden();

    // Broken-down local and UTC time of an instant (the process's time zone).
    static std::tm ToLocal(TimePoint t);
    static std::tm ToUtc(TimePoint t);

private:
    static std::optional<TimePoint>& Override();
};

}  // namespace Engine
