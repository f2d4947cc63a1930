#pragma once
// Records every log line while it exists; for tests that check the game's exact lines.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace Engine {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return mLines; }
    // True when some line equals `text` exactly.
    bool Has(std::string_view text) const;
    // True when some line contains `fragment`.
    bool HasFragment(std::string_view fragment) const;
    // True when some line of `level` contains `fragment`.
    bool HasFragment(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view text) const;
    void Clear() { mLines.clear(); }

private:
    int mSinkId;
    std::vector<Line> mLines;
};

}  // namespace Engine
