#pragma once
// A player's clock for the calendar tests: the process's time zone set to a POSIX TZ text
// (no zone database needed) and the game's clock set to a local wall-clock time in it,
// both put back when the object goes.
//
//   HomeTest::LocalClock clock("PST8PDT,M3.2.0,M11.1.0");
//   clock.Set(2027, 3, 14, 1, 30, 0);
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/engine/Clock.h"

namespace HomeTest {

class LocalClock {
public:
    explicit LocalClock(const std::string& tz) {
        if (const char* old = std::getenv("TZ")) mOld = old;
        setenv("TZ", tz.c_str(), 1);
        tzset();
    }
    ~LocalClock() {
        if (mOld)
            setenv("TZ", mOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        Engine::Clock::UseSystemClock();
    }
    LocalClock(const LocalClock&) = delete;
    LocalClock& operator=(const LocalClock&) = delete;

    // The instant of a local wall-clock time (the first of two in a repeated hour).
    static Engine::Clock::TimePoint At(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    }
    void Set(int year, int month, int day, int hour, int minute, int second) {
        Engine::Clock::SetNow(At(year, month, day, hour, minute, second));
    }

private:
    std::optional<std::string> mOld;
};

}  // namespace HomeTest
