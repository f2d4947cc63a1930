/*
 * Picks the save and asset folders from an ordered list of choices, where the first usable one
 * wins.
 */
#include "app/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace {
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    // On failure the result is an empty path, not an exception.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::string& fromCommandLine) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "stickduo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "stickduo";
    return std::filesystem::path("stickduo-data");
}

std::filesystem::path DataDirectory::ResolveAssets(const std::string& fromCommandLine) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    std::error_code ec;
    auto dir = ExecutableDir();
    // For /opt/game/bin/stickduo this tries /opt/game/bin/assets, then /opt/game/assets. The empty
    // check stops a relative "assets" from matching in the working directory.
    for (auto candidate : {dir / "assets", dir.parent_path() / "assets"})
        if (!dir.empty() && std::filesystem::exists(candidate / "build.json", ec)) return candidate;
    return STICKDUO_ASSET_DIR;
}
