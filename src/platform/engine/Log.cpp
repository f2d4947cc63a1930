/*
 * Sends each message to stderr, an optional size-capped file and the registered sinks, in that
 * order. One static state holds the open file, its byte count, the stderr threshold and the sinks.
 * Write cuts long lines for stderr and the file, and rotates the file when the next line would
 * pass the cap.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace Engine {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;  // bytes in the file, for the cap
    LogLevel stderrLevel = LogLevel::Debug;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& State() {
    // Built on first use, so logging also works from another file's static initialisers.
    static LogState state;
    return state;
}

// The file becomes its ".1" (the one old file kept) and a new one starts.
std::unique_ptr<std::ofstream> RotateLogFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path old = path;
    old += ".1";
    std::filesystem::rename(path, old, ec);
    if (ec) std::filesystem::remove(path, ec);  // keep the cap even when the old one cannot be kept
    return std::make_unique<std::ofstream>(path, std::ios::app);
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
    // Owns the shortened text that `line` points into, so it must live as long as `line`.
    std::string cut;
    if (message.size() > kMaxLineBytes) {
        cut = std::string(message.substr(0, kMaxLineBytes)) + "... (" + std::to_string(message.size() - kMaxLineBytes) +
              " more bytes left out)";
    }
    const std::string_view line = cut.empty() ? message : std::string_view(cut);
    if (level >= s.stderrLevel) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    }
    if (s.file) {
        // The 4 covers "[", "]", the space and the newline: a 10-byte error line counts 10 + 5 + 4
        // = 19.
        const std::uintmax_t bytes = line.size() + std::char_traits<char>::length(LevelName(level)) + 4;
        if (s.fileBytes + bytes > kMaxFileBytes) {
            s.file = RotateLogFile(s.path);
            s.fileBytes = 0;
        }
        // A stream that failed, perhaps on reopening after a rotation, skips the line and leaves
        // the count unchanged.
        if (*s.file) {
            *s.file << '[' << LevelName(level) << "] " << line << '\n';
            s.file->flush();
            s.fileBytes += bytes;
        }
    }
    // Copy: a sink may remove itself (or another) while being called.
    auto sinks = s.sinks;
    // Sinks get the full, uncut message whatever the stderr level. One removed during this loop is
    // still called for this message, since the copy holds it.
    for (auto& [id, sink] : sinks) sink(level, message);
}

bool Log::OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Fails for a file that does not exist yet, so `ec` is tested before `size` is used.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const bool full = !ec && size >= kMaxFileBytes;
    auto file = full ? RotateLogFile(path) : std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        // A failed open also closes the log file that was in use before.
        s.file.reset();
        std::fprintf(stderr, "[warning] cannot open log file %s\n", path.string().c_str());
        return false;
    }
    s.file = std::move(file);
    s.path = path;
    // Existing content counts towards the cap: appending to a 500-byte file starts at 500.
    s.fileBytes = full || ec ? 0 : size;
    return true;
}

void Log::CloseFile() { State().file.reset(); }

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    // Ids are not reused after removal, so an old id cannot remove a newer sink.
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

}  // namespace Engine
