// What a window costs: drawing each shipped level as a player meets it (the blue stickman
// walking right, HUD and controls over the stage) at the reference 1080 x 1920 and at the
// default window size 540 x 960 with the software compositor; the window's present path
// (the compositor's frame sent through the window surface: whole, one moving band, or a
// still frame sent nowhere); and the start-up timeline of the real binary, from starting
// the process to its first frame on screen.
//
// The present and start-up benchmarks need a screen for real figures: run them under a
// virtual X server, e.g. `Xvfb :95 -screen 0 540x960x24 &` then
// `SDL_VIDEODRIVER=x11 DISPLAY=:95 stickduo_bench --benchmark_filter='Present|StartUp'`.
// Without one the present path runs on SDL's dummy driver (memory only) and the start-up
// benchmark is skipped.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderBackend.h"

extern char** environ;

using namespace Engine;

namespace {

// Level N of the shipped game, walked into for a second, drawn as the game draws it.
void BM_ShippedLevelDraw(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = width * 16 / 9;
    BenchGame::ShippedGame game("leveldraw");
    if (!SceneManager::LoadSceneNow("Level " + std::to_string(level))) {
        state.SkipWithError("the level did not load");
        return;
    }
    auto display = Display::CreateOffscreen(width, height, BackendChoice::Software);
    Renderer renderer(*display);
    game.ui->screenSize(width, height);
    renderer.AddOverlay([&game](DrawContext& ctx) { game.ui->Draw(ctx); }, 0);
    game.Frames(30);
    game.input.SetAxis("Horizontal", 1.0f);
    for (int i = 0; i < 30; ++i) {
        game.Frames(1);
        renderer.Render(*game.world);
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.Frames(1);
        state.ResumeTiming();
        renderer.Render(*game.world);
    }
    state.counters["drawn"] = renderer.lastFrame().drawn;
    state.counters["shown"] = display->framesShown();
}
BENCHMARK(BM_ShippedLevelDraw)
    ->ArgsProduct({BenchGame::ShippedLevelNumbers(), {1080, 540}})
    ->ArgNames({"level", "width"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The window's present path at 540 x 960, drawing one frame and showing it. "frame" 0: the
// whole frame sent (a frame where everything moved); 1: one band of 64 rows moved; 2: a
// still frame. "gpu" 0: the compositor through the window surface; 1: SDL's accelerated
// renderer (under Xvfb a software OpenGL; skipped where SDL has none), to compare.
void BM_WindowPresent540x960(benchmark::State& state) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool gpu = state.range(1) != 0;
    DisplaySettings s;
    s.highDpi = false;
    s.resizable = false;
    s.vsync = false;
    s.backend = gpu ? BackendChoice::Gpu : BackendChoice::Software;
    s.windowOnDummyDriver = true;
    std::string error;
    auto display = Display::Create(s, &error);
    if (!display || display->isOffscreen()) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    if (gpu && display->drawingPath() != "gpu") {
        state.SkipWithError(("no accelerated renderer: " + display->drawingPathReason()).c_str());
        return;
    }
    auto picture = std::make_shared<Image>(64, 64);
    picture->Fill({1, 0.8f, 0.2f, 1});
    const int mode = static_cast<int>(state.range(0));
    float x = 0;
    int shown = 0;
    for (auto _ : state) {
        display->BeginFrame();
        RenderBackend& b = display->backend();
        b.Clear({0.3f, 0.6f, 0.9f, 1});
        if (mode < 2) x = x > 400 ? 0 : x + 1;
        b.DrawImage(picture, {}, {x, 0}, {x + 64, 0}, {x, 64}, Color::White());
        if (mode == 0) b.DrawImage(picture, {}, {0, 0}, {540, 0}, {0, 960}, {1, 1, 1, 0.5f + 0.001f * x});
        if (mode == 0) display->Invalidate();
        shown += display->Present() ? 1 : 0;
    }
    state.counters["shown"] = shown;
    state.SetLabel(std::string("driver ") + (driver ? driver : "default") + ", " + display->drawingPath());
}
// The CPU of the whole process: a software OpenGL draws on threads of its own.
BENCHMARK(BM_WindowPresent540x960)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"frame", "gpu"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// The real binary, on a fresh data directory each time: milliseconds from starting the
// process until it logs its first frame on screen. Needs a screen (see the top).
void BM_StartUpToFirstPresent(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!display || !*display || (driver && std::strcmp(driver, "x11") != 0)) {
        state.SkipWithError("needs a screen: run with SDL_VIDEODRIVER=x11 and DISPLAY set (under Xvfb)");
        return;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stickduo-bench-startup-" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path data = dir / std::to_string(run++);
        std::vector<std::string> args = {STICKDUO_GAME_BINARY, "--data-dir", data.string(), "--frames", "3"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned != 0) {
            close(pipeFds[0]);
            state.SkipWithError("cannot start the game binary");
            return;
        }
        // Read what it logs until the first frame is on screen (or it ends).
        std::string output;
        bool seen = false;
        char buffer[4096];
        while (!seen) {
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            output.append(buffer, static_cast<size_t>(n));
            seen = output.find("first frame on screen") != std::string::npos;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        close(pipeFds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!seen) {
            state.SkipWithError(("the game showed no frame: " + output.substr(0, 400)).c_str());
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StartUpToFirstPresent)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
