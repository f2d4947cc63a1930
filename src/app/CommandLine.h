#pragma once
// The game binary's options. Unknown options and missing values are errors, reported
// with the option's name, so a mistyped CI command fails instead of running the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;       // --headless: no window, dummy audio, fixed time step
    bool checkScenes = false;    // --check-scenes: load every scene of the build list and exit
    bool help = false;           // --help
    std::string dataDir;         // --data-dir DIR (default: the user's data directory)
    std::optional<uint64_t> seed;  // --seed N
    std::string scene;           // --scene NAME: start here instead of "Splash"
    std::optional<int> frames;   // --frames N: stop after N frames
    std::string script;          // --script FILE: run an automation script
    std::string remoteConfig;    // --remote-config FILE
    std::string recordGhost;     // --record-ghost FILE: write the won level's path (GhostRecorder)
    std::string assets;          // --assets DIR: the shipped data (scenes, prefabs, build list)
    std::string sample;          // --sample NAME: start in one of the engine samples the binary carries
    std::string renderer = "auto";  // --renderer auto|software|gpu: how a window draws
    std::string error;           // set when parsing failed

    static CommandLine Parse(const std::vector<std::string>& args);
    static CommandLine Parse(int argc, char** argv);
    // The options, then the names `--sample` takes (none: no sample line).
    static std::string Usage(const std::vector<std::string>& samples);
};
