#pragma once
// The game binary run headless as a player's launch would run it, for the end-to-end
// tests: made-up ad settings in its environment (so the data directory holds only what
// the game writes), a fixed seed, the given data directory and further arguments.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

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

}  // namespace GameBinary
