#pragma once
// The game binary run headless as a player's launch would run it, for the end-to-end
// tests: made-up ad settings in its environment (so the data directory holds only what
// the game writes), a fixed seed, the given data directory and further arguments.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/services/ServiceTestSupport.h"

namespace GameBinary {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// The whole text of a file the game wrote ("" when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder the recorded solutions' pictures are kept in (STICKDUO_SCREENSHOT_DIR), ""
// when they are not wanted.
inline std::string KeptShotsDir() {
    const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR");
    return keep ? keep : "";
}

// A level's recorded solution (tests/fixtures/solutions) with its pictures going to
// `shots`. A picture costs a drawn frame in the sanitized build, so the `screenshot`
// lines are left out unless STICKDUO_SCREENSHOT_DIR asks for the pictures.
inline std::string Solution(const std::string& level, const std::filesystem::path& shots) {
    std::istringstream in(ReadFile(std::filesystem::path(STICKDUO_TEST_FIXTURES) / "solutions" / (level + ".script")));
    const bool keepShots = !KeptShotsDir().empty();
    std::string text;
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(" \t");
        if (!keepShots && first != std::string::npos && line.compare(first, 11, "screenshot ") == 0) continue;
        for (size_t at; (at = line.find("${SHOTS}")) != std::string::npos;) line.replace(at, 8, shots.string());
        text += line + "\n";
    }
    return text;
}

// Copies the pictures in `shots` to STICKDUO_SCREENSHOT_DIR when it is set.
inline void KeepShots(const std::filesystem::path& shots) {
    const std::string keep = KeptShotsDir();
    if (keep.empty() || !std::filesystem::exists(shots)) return;
    for (const auto& shot : std::filesystem::directory_iterator(shots))
        std::filesystem::copy_file(shot.path(), std::filesystem::path(keep) / shot.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

inline RunResult Run(const std::filesystem::path& dataDir, const std::string& args) {
    const std::string cmd = std::string(Engine::ServiceSettings::kSdkKeyVariable) + "='" + ServiceTest::MadeUpSdkKey() + "' " +
                            Engine::ServiceSettings::kAdUnitVariable + "='" + ServiceTest::MadeUpAdUnitId() + "' '" +
                            STICKDUO_GAME_BINARY + "' --headless --seed 5 --data-dir '" + dataDir.string() + "' " + args +
                            " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A test with a scratch folder of its own (`dir`, its data directory `dir / "data"`,
// removed afterwards) whose scripts run through the binary in turn, as launches of one
// install.
class Launches : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("stickduo-" + std::string(info->test_suite_name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Short videos that always load, so a script's videos follow one another quickly.
    void QuickVideos() {
        std::ofstream(dir / "data" / "settings.json")
            << R"({"adLoadFailureRate": 0, "adLoadLatency": 0.2, "adVideoSeconds": 2, "adCloseDelay": 0.5,
                   "adEndCardSeconds": 0.25})";
    }
    RunResult Play(const std::string& script, const std::string& args = "") {
        const std::filesystem::path file = dir / ("run" + std::to_string(++runs) + ".script");
        std::ofstream(file) << script;
        return GameBinary::Run(dir / "data", args + " --script '" + file.string() + "'");
    }

    std::filesystem::path dir;
    int runs = 0;
};

}  // namespace GameBinary
