/*
 * Decides whether the window draws through SDL's renderer or takes the software path, and gives
 * the reason as text. ReadMachine collects the facts, BeforeRenderer settles what can be known
 * without creating a renderer, and AfterRenderer judges the result of trying to create one. In a
 * Choice, true means the software path and false means keeping SDL's renderer.
 */
#include "platform/render/WindowPath.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

std::string LowerCase(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

WindowPath::Machine WindowPath::ReadMachine() {
    Machine m;
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty, "0" and "false" in any case count as off; any other value, such as "1", counts
    // as on.
    m.softwareGlForced = forced && *forced && std::string_view(forced) != "0" && LowerCase(forced) != "false";
#ifdef __linux__
    // Every GPU driver (Mesa's and the vendors') gives its device a render node; a machine
    // without one draws OpenGL in software whatever SDL is told.
    bool renderNode = false;
    // With the error code, a missing or unreadable /dev/dri ends the loop instead of throwing, and
    // the machine then counts as having no GPU device.
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) renderNode = true;
    m.noGpuDevice = !renderNode;
#endif
    return m;
}

// An empty result means undecided: SDL's renderer should be tried and AfterRenderer asked.
// Explicit GPU and SDL software requests skip the machine checks, which apply to Auto only.
std::optional<WindowPath::Choice> WindowPath::BeforeRenderer(BackendChoice request, const Machine& machine) {
    switch (request) {
        case BackendChoice::Software: return Choice{true, "asked for (--renderer software)"};
        case BackendChoice::Gpu:
        case BackendChoice::SdlSoftware: return std::nullopt;
        case BackendChoice::Auto: break;
    }
    if (machine.softwareGlForced) return Choice{true, "LIBGL_ALWAYS_SOFTWARE is set, so OpenGL would draw in software"};
    if (machine.noGpuDevice) return Choice{true, "no GPU: /dev/dri has no render node, so OpenGL would draw in software"};
    return std::nullopt;
}

WindowPath::Choice WindowPath::AfterRenderer(BackendChoice request, bool made, std::string_view rendererName,
                                             std::string_view glRenderer, std::string_view error) {
    // Comes before the request is looked at, so even an explicit GPU request ends on the software
    // path when no renderer was made.
    if (!made) return {true, "SDL has no hardware renderer here (" + std::string(error) + ")"};
    const std::string name(rendererName);
    // An explicit request is kept without looking at the OpenGL renderer's name, so these two
    // tests must stay ahead of the software checks.
    if (request == BackendChoice::Gpu) return {false, "asked for (--renderer gpu): SDL's " + name + " renderer"};
    if (request == BackendChoice::SdlSoftware) return {false, "asked for: SDL's own software renderer"};
    if (name == "software") return {true, "SDL offered only its software renderer"};
    if (IsSoftwareRasterizer(glRenderer))
        return {true, "SDL's " + name + " renderer runs on \"" + std::string(glRenderer) + "\", a software rasteriser"};
    // An empty OpenGL name matches no software word, so such a renderer counts as a GPU and the
    // reason leaves the name out.
    return {false, "a GPU: SDL's " + name + " renderer" + (glRenderer.empty() ? std::string() : " on \"" + std::string(glRenderer) + "\"")};
}

bool WindowPath::IsSoftwareRasterizer(std::string_view glRenderer) {
    // The name is lowered and searched for substrings, so "llvmpipe (LLVM, 256 bits)" matches. New
    // words in the list must be lower case.
    const std::string r = LowerCase(glRenderer);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic", "apple software renderer", "lavapipe"})
        if (r.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
