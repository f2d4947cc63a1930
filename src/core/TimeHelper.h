#pragma once
// Clock text for countdown labels ("01:15", "62:05", "25:01:01").
#include <string>

namespace Utilities::Common {

class TimeHelper {
public:
    // Minutes and seconds of a duration in seconds. The duration is first rounded to whole
    // milliseconds; its hours, minutes and seconds are then truncated components (so
    // 59.4 s shows 59 and 59.9996 s shows one minute).
    // - not greater than 0 (or NaN): "00:00" when showFull, else "";
    // - showFull, or an hours component above 0: total minutes of the day part (hours x 60
    //   + minutes, at least two digits), ":", seconds: 3725 s is "62:05". Whole days are
    //   dropped: 90061 s (1 d 1 h 1 min 1 s) is "61:01";
    // - otherwise "MM:SS" (75 s is "01:15"), or the seconds alone under a minute (7 s is "07").
    static std::string FormatMMss(double seconds, bool showFull);

    // Hours, minutes and seconds of a duration in seconds, rounded as above.
    // - not greater than 0 (or NaN): "00:00:00" when showFull, else "";
    // - showFull, or an hours component above 0: hours including whole days (at least two
    //   digits), minutes, seconds: 90061 s is "25:01:01", 28800 s is "08:00:00";
    // - otherwise like FormatMMss without showFull. Only the hours component counts here,
    //   so exactly one day and five minutes is "05:00".
    // Durations beyond 1e15 s (about 31 million years, or infinity) are formatted as 1e15 s.
    static std::string FormatHHMMss(double seconds, bool showFull);
};

}  // namespace Utilities::Common
