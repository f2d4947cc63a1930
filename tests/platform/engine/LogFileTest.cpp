/*
 * Runs the log file through its whole life in one test: opening over a full file, cutting an
 * overlong line, rolling over while writing, and closing. The steps build on each other, since
 * each rollover replaces the old file that the previous one left.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string LogFileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The log grew without bound (a 1 MB stored value wrote 2 MB a launch): a long line is
// cut, and a full file becomes the one old file kept, at opening and while writing.
TEST(LogFile, IsCappedWithOneOldFileKept) {
    const fs::path dir = fs::temp_directory_path() / ("stickduo-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "stickduo.log";
    std::ofstream(dir / "stickduo.log.1") << "the oldest launch\n";
    std::ofstream(file) << std::string(Engine::Log::kMaxFileBytes, 'x');

    // Keeps the flood of debug lines below off stderr; the file still receives them, as the checks
    // show.
    Engine::Log::SetStderrLevel(Engine::LogLevel::Error);
    ASSERT_TRUE(Engine::Log::OpenFile(file));
    EXPECT_EQ(fs::file_size(dir / "stickduo.log.1"), Engine::Log::kMaxFileBytes) << "the full file is kept, the older goes";
    Engine::Log::Debug(std::string(1'000'000, 'v'));
    // The log is still open here, so this read relies on Debug having passed the line on to the
    // file already.
    const std::string text = LogFileText(file);
    EXPECT_LT(text.size(), Engine::Log::kMaxLineBytes + 100);
    // Of the 1000000 bytes 4096 are kept, which leaves 995904.
    EXPECT_NE(text.find("(995904 more bytes left out)"), std::string::npos);

    const std::string line(1000, 'w');
    // The payload alone exceeds the cap by 10000 bytes, which forces at least one rollover during
    // writing.
    for (std::uintmax_t written = 0; written < Engine::Log::kMaxFileBytes + 10'000; written += line.size()) Engine::Log::Debug(line);
    Engine::Log::CloseFile();
    Engine::Log::SetStderrLevel(Engine::LogLevel::Debug);
    EXPECT_LE(fs::file_size(file), Engine::Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(dir / "stickduo.log.1"), Engine::Log::kMaxFileBytes);
    EXPECT_EQ(LogFileText(dir / "stickduo.log.1").find("the oldest"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "stickduo.log.2"));
    fs::remove_all(dir);
}

}  // namespace
