/*
 * Sends each log line to standard error, an optional file and the registered sinks. All of them
 * live in one process-wide state, and the level methods go through Write, which does the delivery.
 * The level threshold applies to standard error alone.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

namespace Engine {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    LogLevel stderrLevel = LogLevel::Debug;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level >= s.stderrLevel) {
        // The precision argument is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file) {
        *s.file << '[' << LevelName(level) << "] " << message << '\n';
        // Flushed per line so that the last lines are not left in the stream's buffer if the
        // process crashes.
        s.file->flush();
    }
    // Copy: a sink may remove itself (or another) while being called.
    auto sinks = s.sinks;
    // Ids only grow and the map is ordered by them, so sinks run in the order they were added. One
    // removed during this loop still gets the current line.
    for (auto& [id, sink] : sinks) sink(level, message);
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::error_code ec;
    // A folder error is not reported here; opening the file then fails and is handled below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        // A failed open also drops the file that was in use before.
        s.file.reset();
        std::fprintf(stderr, "[warning] cannot open log file %s\n", path.string().c_str());
        return false;
    }
    s.file = std::move(file);
    return true;
}

void Log::CloseFile() { State().file.reset(); }

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace Engine
