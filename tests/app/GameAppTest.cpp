// Runs the game binary headless, as CI and a developer do, against the fixture game.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Named, not anonymous: its fixture shares its name with the GameBinary helpers, which the
// other files of this folder see when the folder is compiled as one unit.
namespace GameAppTests {

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

const std::filesystem::path kFixtures = STICKDUO_TEST_FIXTURES;

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("stickduo-app-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // The fixture game; with `shipped`, the game's own data.
    RunResult Run(const std::string& args, bool shipped = false) {
        std::string assets = shipped ? std::string() : " --assets '" + (kFixtures / "game").string() + "'";
        std::string cmd = std::string("'") + STICKDUO_GAME_BINARY + "' --headless --data-dir '" + dataDir.string() +
                          "'" + assets + " " + args + " 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    std::filesystem::path dataDir;
};

TEST_F(GameBinary, ScriptThatHoldsExitsZeroAndPrints) {
    RunResult r = Run("--script '" + (kFixtures / "scripts" / "sandbox.script").string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Coin = 120"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("script passed"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "stickduo.log"));
    // The flushed values are there for the next run.
    std::filesystem::path check = dataDir / "check.script";
    std::ofstream(check) << "assert store int Coin == 120\nassert store string LastScene == \"Level 1\"\n";
    RunResult again = Run("--script '" + check.string() + "'");
    EXPECT_EQ(again.exitCode, 0) << again.output;
}

TEST_F(GameBinary, ScriptedInputMovesTheSandboxWalker) {
    std::string script = (kFixtures / "scripts" / "input.script").string();
    RunResult r = Run("--script '" + script + "'");
    // Everything holds up to the last line, which names an action that does not exist.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(script + ":12: hold Nonsense: unknown action 'Nonsense'"), std::string::npos) << r.output;
}

TEST_F(GameBinary, TheShippedSplashStartsTheServices) {
    std::filesystem::create_directories(dataDir);
    std::filesystem::path script = dataDir / "splash.script";
    std::ofstream(script) << "assert scene Splash\n"
                             "assert exists /FirebaseManager\n"
                             "seconds 1.5\n"
                             "assert log Firebase RemoteConfig Initialized\n";
    RunResult r = Run("--script '" + script.string() + "'", true);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameBinary, FalseAssertionExitsNonZeroNamingItsLine) {
    std::string script = (kFixtures / "scripts" / "false-assertion.script").string();
    RunResult r = Run("--script '" + script + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find(script + ":3: assert store int Coin == 5: assertion failed: \"Coin\" is absent"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("never reached"), std::string::npos);
}

TEST_F(GameBinary, RefusesAStartSceneOutsideTheBuildListAndBadOptions) {
    RunResult r = Run("--scene '../../etc/passwd' --frames 1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("not in the build list"), std::string::npos) << r.output;
    RunResult bad = Run("--frames many");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--frames needs a whole number"), std::string::npos) << bad.output;
    RunResult renderer = Run("--renderer vulkan");
    EXPECT_EQ(renderer.exitCode, 2);
    EXPECT_NE(renderer.output.find("--renderer takes auto, software or gpu, got 'vulkan'"), std::string::npos) << renderer.output;
}

TEST_F(GameBinary, EveryEngineSampleRunsHeadlessAndDraws) {
    for (const char* sample : {"physics", "drawing", "particles", "input", "sound", "tweens", "ui", "skeleton"}) {
        std::filesystem::create_directories(dataDir);
        std::filesystem::path shot = dataDir / (std::string(sample) + ".png");
        std::filesystem::path script = dataDir / "shot.script";
        std::ofstream(script) << "seconds 1\nscreenshot \"" << shot.string() << "\"\n";
        RunResult r = Run(std::string("--sample ") + sample + " --script '" + script.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << sample << ": " << r.output;
        EXPECT_GT(std::filesystem::file_size(shot), 1000u) << sample;
    }
    RunResult bad = Run("--sample nothing --frames 1");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("unknown sample 'nothing'"), std::string::npos) << bad.output;
}

TEST_F(GameBinary, ScriptsClickUserInterfaceElementsByPath) {
    std::filesystem::create_directories(dataDir);
    std::filesystem::path script = dataDir / "click.script";
    std::ofstream(script) << "frames 2\nclick \"/Home Canvas/Play\"\nclick \"/Home Canvas/Nope\"\n";
    RunResult r = Run("--sample ui --script '" + script.string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(":3: click \"/Home Canvas/Nope\": no object at"), std::string::npos) << r.output;
}

TEST_F(GameBinary, SceneCheckReportsEveryScene) {
    RunResult r = Run("--check-scenes");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("3 passed, 0 failed"), std::string::npos) << r.output;
}

}  // namespace GameAppTests
