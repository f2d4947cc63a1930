// Runs the game binary headless, as CI and a developer do, against the fixture game.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <csignal>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Named, not anonymous: its fixture shares its name with the GameBinary helpers, which the
// other files of this folder see when the folder is compiled as one unit.
namespace GameAppTests {

// An exitCode of -1 means that the command could not be started or did not exit normally, so it
// matches none of the codes 0, 1 and 2 the tests expect.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

const std::filesystem::path kFixtures = STICKDUO_TEST_FIXTURES;

// Starts the binary as a child process through the shell. Runs within one test share dataDir, so a
// later run sees what an earlier one stored; separate tests share nothing there.
class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name keeps
        // the tests of one program apart, as in stickduo-app-4321-SceneCheckReportsEveryScene.
        dataDir = std::filesystem::temp_directory_path() /
                  ("stickduo-app-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same id may have left. The directory is not created
        // again, so a test that writes a script into it before the first run must create it.
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // The fixture game; with `shipped`, the game's own data.
    RunResult Run(const std::string& args, bool shipped = false) {
        std::string assets = shipped ? std::string() : " --assets '" + (kFixtures / "game").string() + "'";
        // The quotes keep paths with spaces whole in the shell, and 2>&1 sends errors into the
        // same pipe as the output.
        std::string cmd = std::string("'") + STICKDUO_GAME_BINARY + "' --headless --data-dir '" + dataDir.string() +
                          "'" + assets + " " + args + " 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        // Takes up to 511 characters at a time, so a longer line arrives in pieces and is joined
        // again. Reading to the end before pclose keeps the child from blocking on a full pipe.
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
        int status = pclose(p);
        // pclose returns a packed wait status, not the exit code, hence the macros. A crash may
        // also show as the shell's 128 plus the signal number, such as 139 for signal 11.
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
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the binary opens it.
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

// "print position" is how a driver outside the game (the browser tests) reads where an
// object went: it must print the world position after the frames run, not a stale one.
TEST_F(GameBinary, PrintPositionGivesTheObjectsWorldPosition) {
    const std::filesystem::path file = dataDir / "position.script";
    std::filesystem::create_directories(dataDir);
    std::ofstream(file) << "load Sandbox\nprint position /Walker\naxis Horizontal 1\nseconds 1\naxis Horizontal 0\n"
                           "assert position /Walker x > 3\nprint position /Walker\n";
    RunResult r = Run("--script '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t first = r.output.find("/Walker = 0 ");
    ASSERT_NE(first, std::string::npos) << r.output;
    const size_t second = r.output.find("/Walker = ", first + 1);
    ASSERT_NE(second, std::string::npos) << r.output;
    EXPECT_GT(std::stod(r.output.substr(second + 10)), 3.0) << r.output;
}

TEST_F(GameBinary, TheShippedSplashStartsTheServices) {
    // An ofstream does not create directories: without this the script would silently not be
    // written.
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
    // The data directory is fresh, so the message has to say that Coin is absent, not that it has
    // another value.
    EXPECT_NE(r.output.find(script + ":3: assert store int Coin == 5: assertion failed: \"Coin\" is absent"),
              std::string::npos)
        << r.output;
    // Output from after the failed line would show that the script had gone on.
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
    // The samples run one after another in the same data directory. The script is overwritten each
    // time, while each picture has its sample's name, so an earlier one cannot stand in for a
    // missing one.
    for (const char* sample : {"physics", "drawing", "particles", "input", "sound", "tweens", "ui", "skeleton"}) {
        std::filesystem::create_directories(dataDir);
        std::filesystem::path shot = dataDir / (std::string(sample) + ".png");
        std::filesystem::path script = dataDir / "shot.script";
        std::ofstream(script) << "seconds 1\nscreenshot \"" << shot.string() << "\"\n";
        RunResult r = Run(std::string("--sample ") + sample + " --script '" + script.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << sample << ": " << r.output;
        // file_size throws when the picture is missing, which also fails the test; the size limit
        // catches a nearly empty file.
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
    // The count belongs to the fixture game's scenes and has to change when one is added there.
    EXPECT_NE(r.output.find("3 passed, 0 failed"), std::string::npos) << r.output;
}

// The script fails on what it cannot do, naming the line, where it used to pass: a
// directory "passed 0 commands", a screenshot to a full disk wrote a 0-byte file, and
// numbers out of range overflowed (clock advance 1e30) or ran out of memory (timescale 1e8).
TEST_F(GameBinary, ScriptsFailOnWhatTheyCannotDo) {
    std::filesystem::create_directories(dataDir / "folder.png");
    struct Case {
        std::string script;  // the script's text; empty: the script is `file`
        std::string file;
        std::string expected;
    };
    const std::string folder = (dataDir / "folder.png").string();
    const Case cases[] = {
        {"", folder, "not a regular file"},
        {"", "/dev/zero", "not a regular file"},
        {"frames 1\nclock advance 1e30\n", "", ":2: clock advance 1e30: expected: clock advance SECONDS or clock back SECONDS (0 to a century)"},
        {"wait-until scene Nowhere timeout 1e30\n", "", ":1: wait-until scene Nowhere timeout 1e30: timeout needs seconds"},
        {"seconds 1e30\n", "", ":1: seconds 1e30: expected: seconds S"},
        {"frames 99999999999\n", "", ":1: frames 99999999999: expected: frames N"},
        {"timescale 1e8\n", "", ":1: timescale 1e8: expected: timescale S (0 to 100)"},
        {"screenshot \"" + folder + "\"\n", "", ":1: screenshot"},
        {"load Sandbox\nprint position /Nowhere\n", "", ":2: print position /Nowhere: there is no object at /Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.empty() ? c.file : c.script);
        std::string file = c.file;
        if (file.empty()) {
            file = (dataDir / "case.script").string();
            std::ofstream(file) << c.script;
        }
        RunResult r = Run("--script '" + file + "'");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("script passed"), std::string::npos) << r.output;
    }
}

// A disk that fills while a screenshot is written (here: a file size limit, as a full
// disk refuses the write) fails the command and leaves no picture, not a cut one.
TEST_F(GameBinary, AScreenshotThatCannotBeWrittenFailsTheScript) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path picture = dataDir / "shot.png";
    std::ofstream(dataDir / "shot.script") << "frames 2\nscreenshot \"" << picture.string() << "\"\n";
    // SIGXFSZ ignored: the write fails instead of ending the process.
    const std::string cmd = "trap '' XFSZ; ulimit -f 16; '" + std::string(STICKDUO_GAME_BINARY) + "' --headless --data-dir '" +
                            dataDir.string() + "' --assets '" + (kFixtures / "game").string() + "' --script '" +
                            (dataDir / "shot.script").string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) output += buf.data();
    const int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
    EXPECT_NE(output.find(":2: screenshot"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_FALSE(std::filesystem::exists(picture.string() + ".part"));
}

// SIGTERM (a `timeout`, a system shutting down) and SIGINT end a headless run between
// frames, with the store flushed, where they used to be ignored.
TEST_F(GameBinary, TermAndIntEndTheRunWithTheStoreFlushed) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "long.script") << "set store int Signalled 7\nprint started\nseconds 80000\n";
        const std::string out = (dataDir / "out.txt").string();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string data = dataDir.string(), script = (dataDir / "long.script").string(),
                              assets = (kFixtures / "game").string();
            std::freopen(out.c_str(), "w", stdout);
            execl(STICKDUO_GAME_BINARY, STICKDUO_GAME_BINARY, "--headless", "--data-dir", data.c_str(), "--assets",
                  assets.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Signalled once the script runs (the store holds the value in memory only).
        for (int i = 0; i < 600; ++i) {
            std::ifstream in(out);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (text.find("started") != std::string::npos) break;
            usleep(50 * 1000);
        }
        ASSERT_EQ(kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        std::ofstream(dataDir / "check.script") << "assert store int Signalled == 7\n";
        RunResult again = Run("--script '" + (dataDir / "check.script").string() + "'");
        EXPECT_EQ(again.exitCode, 0) << again.output;
    }
}

// The check fails on what would break the game: an empty build list (it reported "0
// passed" and the start crashed), a skin catalogue the home screen cannot use, a data
// file with a number no double holds.
TEST_F(GameBinary, SceneCheckFailsOnBrokenDataFiles) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"build.json", R"({"scenes": []})", "the list is empty"},
        {"data/skins.json", R"([{"id": 0, "type": 1}])", "FAIL  data/skins.json: it has 1 entries, not 28"},
        {"data/table.json", R"({"rows": [1e999]})", "FAIL  data/table.json: data/table.json: a value is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path game = dataDir / "game";
        std::filesystem::remove_all(game);
        std::filesystem::create_directories(dataDir);
        std::filesystem::copy(kFixtures / "game", game, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(game / "data");
        std::ofstream(game / c.file) << c.text;
        const std::string cmd = std::string("'") + STICKDUO_GAME_BINARY + "' --headless --check-scenes --assets '" +
                                game.string() + "' 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string output;
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) output += buf.data();
        const int status = pclose(p);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
        EXPECT_NE(output.find(c.expected), std::string::npos) << output;
    }
}

// A settings.json with a number no double holds ended every start, one that is /dev/zero
// ran out of memory and a FIFO hung the start; now its settings keep their defaults with
// a warning, and the game plays.
TEST_F(GameBinary, ADamagedSettingsFileDoesNotStopTheGame) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* warning;
    };
    const Case cases[] = {
        {"1e999", [](const std::filesystem::path& f) { std::ofstream(f) << R"({"adLoadLatency": 1e999})"; },
         "settings.json: a number is out of range; every service setting keeps its default"},
        {"/dev/zero", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "settings.json: not a regular file; every service setting keeps its default"},
        {"fifo", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "settings.json: not a regular file; every service setting keeps its default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        c.make(dataDir / "settings.json");
        RunResult r = Run("--frames 3");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.warning), std::string::npos) << r.output;
    }
}

// A data folder the game cannot write (a read-only mount, a locked-down account) used to
// start blank, although the save could be read: now the save is played, with one warning
// that progress cannot be kept. As root, who writes anywhere, the second launch runs as
// nobody.
TEST_F(GameBinary, AReadOnlyDataDirectoryPlaysTheSave) {
    std::ofstream(dataDir.string() + ".save.script") << "set store int Coin 120\nflush\n";
    ASSERT_EQ(Run("--script '" + dataDir.string() + ".save.script'").exitCode, 0);
    std::filesystem::remove(dataDir.string() + ".save.script");
    std::ofstream(dataDir / "check.script") << "assert store int Coin == 120\n";
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const std::string data = dataDir.string(), script = (dataDir / "check.script").string(),
                      assets = (kFixtures / "game").string(), out = dataDir.string() + ".out";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::freopen(out.c_str(), "w", stdout);
        dup2(fileno(stdout), 2);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
        execl(STICKDUO_GAME_BINARY, STICKDUO_GAME_BINARY, "--headless", "--data-dir", data.c_str(), "--assets",
              assets.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::ifstream in(out);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
    EXPECT_NE(output.find("the save is loaded, but progress cannot be kept"), std::string::npos) << output;
    std::filesystem::remove(out);
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
}

}  // namespace GameAppTests
