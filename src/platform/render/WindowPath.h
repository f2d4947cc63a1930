#pragma once
// How a window's frames are drawn and shown: through a GPU SDL_Renderer, or by our own
// compositor into memory and shown through the window's surface (SDL's framebuffer with
// SDL_HINT_FRAMEBUFFER_ACCELERATION "0", which under X11 is a shared-memory image).
//
// Without a GPU, SDL's "accelerated" renderer is a software OpenGL: measured in a
// 540x960 window, it spent a whole core at 60 fps (two pools of rasteriser threads woken
// every frame) and some 60 MiB for the OpenGL stack, where the compositor draws the
// same level in a fifth of a millisecond. So the compositor is taken whenever the
// machine shows no GPU, and whenever the renderer SDL makes turns out to be a software
// rasteriser. What the machine shows is read before any renderer is made, so a machine
// with no GPU never loads OpenGL at all.
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Display.h"

namespace Engine {

class WindowPath {
public:
    // What the machine says before a renderer is made.
    struct Machine {
        bool softwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE is set: Mesa draws in software
        bool noGpuDevice = false;       // Linux: /dev/dri has no render node (no GPU driver)
    };
    struct Choice {
        bool compositor = false;
        std::string why;  // for the log: what decided it
    };

    // This machine: the environment and, on Linux, /dev/dri.
    static Machine ReadMachine();

    // The choice that needs no renderer: forced on the command line, or a machine that
    // shows no GPU. nullopt: make an accelerated renderer and ask AfterRenderer.
    static std::optional<Choice> BeforeRenderer(BackendChoice request, const Machine& machine);
    // With an accelerated renderer made (`rendererName`: SDL's name for it, "opengl",
    // "opengles2", "direct3d11", "metal"...; `glRenderer`: GL_RENDERER of an OpenGL one,
    // else empty) or not (`made` false, `error` says why).
    static Choice AfterRenderer(BackendChoice request, bool made, std::string_view rendererName, std::string_view glRenderer,
                                std::string_view error);

    // Whether an OpenGL renderer string names a software rasteriser (Mesa's llvmpipe,
    // softpipe and swrast, Windows' GDI Generic, Apple's software renderer).
    static bool IsSoftwareRasterizer(std::string_view glRenderer);
};

}  // namespace Engine
