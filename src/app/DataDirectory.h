#pragma once
// Where a player's saves and logs live: --data-dir, else $XDG_DATA_HOME/stickduo, else
// ~/.local/share/stickduo, else ./stickduo-data.
#include <filesystem>
#include <string>

class DataDirectory {
public:
    static std::filesystem::path Resolve(const std::string& fromCommandLine);
    // The shipped data: --assets, else an "assets" folder beside or above the binary,
    // else the source tree's assets (a build run in place).
    static std::filesystem::path ResolveAssets(const std::string& fromCommandLine);
};
