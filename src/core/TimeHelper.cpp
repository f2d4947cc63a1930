#include "core/TimeHelper.h"

#include <cmath>
#include <cstdint>

namespace Utilities::Common {
namespace {

// The components of a duration rounded to whole milliseconds; all truncated, hours < 24.
struct TimeSpan {
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

// Keeps the millisecond count far inside int64_t, so infinity and huge values cannot
// overflow the conversion below.
constexpr double kMaxMilliseconds = 1e18;

TimeSpan ToTimeSpan(double seconds) {
    // Half up to the nearest millisecond: callers pass only positive durations.
    double milliseconds = std::floor(seconds * 1000.0 + 0.5);
    if (!(milliseconds < kMaxMilliseconds)) milliseconds = kMaxMilliseconds;
    const int64_t total = static_cast<int64_t>(milliseconds);
    return TimeSpan{
        total / 86'400'000,
        total / 3'600'000 % 24,
        total / 60'000 % 60,
        total / 1'000 % 60,
    };
}

// Appends `value` with at least two digits.
void AppendTwoDigits(std::string& text, int64_t value) {
    if (value < 10) text += '0';
    text += std::to_string(value);
}

// "MM:SS", or "SS" alone under a minute: the short form shared by both formats.
std::string FormatShort(const TimeSpan& span) {
    std::string text;
    if (span.minutes > 0) {
        AppendTwoDigits(text, span.minutes);
        text += ':';
    }
    AppendTwoDigits(text, span.seconds);
    return text;
}

}  // namespace

// Both formats build a local string: every result fits the small-string buffer, so there is
// nothing to gain from a shared builder, and the functions stay reentrant.
std::string TimeHelper::FormatMMss(double seconds, bool showFull) {
    if (!(seconds > 0)) return showFull ? "00:00" : "";
    const TimeSpan span = ToTimeSpan(seconds);
    if (!showFull && span.hours == 0) return FormatShort(span);
    std::string text;
    AppendTwoDigits(text, span.hours * 60 + span.minutes);
    text += ':';
    AppendTwoDigits(text, span.seconds);
    return text;
}

std::string TimeHelper::FormatHHMMss(double seconds, bool showFull) {
    if (!(seconds > 0)) return showFull ? "00:00:00" : "";
    const TimeSpan span = ToTimeSpan(seconds);
    if (!showFull && span.hours == 0) return FormatShort(span);
    std::string text;
    AppendTwoDigits(text, span.hours + 24 * span.days);
    text += ':';
    AppendTwoDigits(text, span.minutes);
    text += ':';
    AppendTwoDigits(text, span.seconds);
    return text;
}

}  // namespace Utilities::Common
