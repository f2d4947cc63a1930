#pragma once
// The game's log: debug, warning and error lines to standard error and to a file in
// the data directory. Many debug lines are part of the game's observable behaviour
// (services report through them), so tests capture them with LogCapture.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends every later line to `path` (created with its folder when missing).
    // Returns false, and logs to standard error only, when the file cannot be opened.
    // The file is capped: once it holds kMaxFileBytes it becomes `path` + ".1" (the one
    // old file kept, replacing the one before) and a new file starts, at opening or while
    // writing. A line longer than kMaxLineBytes is cut there, in the file and on standard
    // error, saying how much was left out.
    static bool OpenFile(const std::filesystem::path& path);
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static void CloseFile();

    // Lines below `level` are not echoed to standard error (they still reach the file
    // and the sinks). Default: Debug, everything is echoed.
    static void SetStderrLevel(LogLevel level);

    // Sinks receive every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

}  // namespace Engine
