// The shipped game going out of sight in a level, through the binary's host: the window
// losing the focus and the phone's background open the pause menu, which stays when the
// game is back until the player closes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameBinary.h"

namespace {

namespace fs = std::filesystem;

TEST(OutOfSight, ALevelPausesUntilThePlayerResumes) {
    const fs::path dir = fs::temp_directory_path() / ("stickduo-outofsight-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path script = dir / "run.script";
    std::ofstream(script) << "assert scene \"Level 1\"\n"
                             "seconds 0.5\n"
                             "focus lost\n"
                             "assert timescale == 0\n"
                             "assert active /LevelSystems/PauseMenu\n"
                             "seconds 1\n"
                             "focus gained\n"
                             "seconds 1\n"
                             "assert timescale == 0\n"
                             "assert active /LevelSystems/PauseMenu\n"
                             "click /LevelSystems/PauseMenu/Panel/Close\n"
                             "assert timescale == 1\n"
                             "assert inactive /LevelSystems/PauseMenu\n"
                             // The phone's background, twice over as it reports it, is one pause.
                             "pause-app\n"
                             "pause-app\n"
                             "frames 1\n"
                             "resume-app\n"
                             "frames 1\n"
                             "assert active /LevelSystems/PauseMenu\n"
                             "assert timescale == 0\n";
    const auto r = GameBinary::Run(dir / "data", "--scene \"Level 1\" --script '" + script.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    fs::remove_all(dir);
}

}  // namespace
