#include "app/WebHost.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "app/GameApp.h"

namespace {
GameApp* gWebApp = nullptr;
// What the last hook call answered; the page reads it before the next call.
std::string gWebScriptResult;
}  // namespace

namespace WebHost {

void Attach(GameApp& app) { gWebApp = &app; }

void PersistDataFiles() {
    EM_ASM({
        if (Module.stickduoPersist) Module.stickduoPersist();
    });
}

void FirstFrameShown() {
    EM_ASM({
        if (Module.stickduoFirstFrame) Module.stickduoFirstFrame();
    });
}

void PageSize(int& width, int& height) {
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
}

}  // namespace WebHost

// The page's automation hook: runs an automation script, given as text, against the
// running game at the headless frame rate, all before it returns (the page stops
// drawing meanwhile). Answers "passed" or "failed: <why>", then a newline and what the
// script printed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stickduo_run_script(const char* text) {
    if (!gWebApp) {
        gWebScriptResult = "failed: the game has not started yet\n";
        return gWebScriptResult.c_str();
    }
    std::string output, failure;
    const bool passed = gWebApp->RunScriptText(text ? text : "", output, failure);
    gWebScriptResult = (passed ? std::string("passed") : "failed: " + failure) + "\n" + output;
    return gWebScriptResult.c_str();
}
#endif

#ifdef __EMSCRIPTEN__
// The page's automation hook: where a finger would press the button at `path`, as
// "x y" in the canvas's pixels, or "failed: <why>".
extern "C" EMSCRIPTEN_KEEPALIVE const char* stickduo_tap_point(const char* path) {
    std::string error = "the game has not started yet";
    float x = 0, y = 0;
    if (gWebApp && gWebApp->TapPoint(path ? path : "", x, y, error))
        gWebScriptResult = std::to_string(x) + " " + std::to_string(y);
    else
        gWebScriptResult = "failed: " + error;
    return gWebScriptResult.c_str();
}
#endif
