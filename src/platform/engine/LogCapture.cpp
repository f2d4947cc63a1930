/*
 * Collects log lines through a sink that is registered for the lifetime of the object, and answers
 * queries over them.
 */
#include "platform/engine/LogCapture.h"

#include <algorithm>

namespace Engine {

// The sink holds `this`, so the object must stay at its address until the destructor removes the
// sink.
LogCapture::LogCapture()
    : mSinkId(Log::AddSink([this](LogLevel level, std::string_view text) {
          mLines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(mSinkId); }

bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }

// Compares the bare message, without the "[level]" prefix that Log writes to its other outputs.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(mLines.begin(), mLines.end(), [&](const Line& l) { return l.text == text; }));
}

bool LogCapture::HasFragment(std::string_view fragment) const {
    return std::any_of(mLines.begin(), mLines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::HasFragment(LogLevel level, std::string_view fragment) const {
    return std::any_of(mLines.begin(), mLines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

}  // namespace Engine
