#pragma once
// Where frames go: a window (portrait 540 x 960 by default, resizable, fullscreen on
// request, HiDPI-aware: drawing happens at the drawable size in pixels) or an offscreen
// surface of a given size. The drawing code is the same for both; it goes through
// backend().
//
// Backends: in a window, a GPU SDL_Renderer when the driver offers one, drawing into a
// target texture that keeps the last frame for screenshots; otherwise (no acceleration,
// offscreen, or the dummy video driver of headless runs, where a window makes no sense
// and falls back to offscreen) our software compositor on a memory surface. The
// SdlSoftware choice puts SDL's own software renderer on that surface instead, to
// compare.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"

namespace Engine {

enum class DisplayMode { Window, Offscreen };
enum class BackendChoice { Auto, Software, SdlSoftware };

struct DisplaySettings {
    DisplayMode mode = DisplayMode::Window;
    std::string title = "StickDuo";
    int width = 540;   // window: screen points; offscreen: pixels
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;  // desktop fullscreen
    bool highDpi = true;
    bool vsync = true;
    BackendChoice backend = BackendChoice::Auto;
};

class Display {
public:
    // nullptr with `error` set when nothing could be made.
    static std::unique_ptr<Display> Create(const DisplaySettings& settings, std::string* error = nullptr);
    // Offscreen with the software compositor: tests and tools.
    static std::unique_ptr<Display> CreateOffscreen(int width, int height, BackendChoice backend = BackendChoice::Software);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    RenderBackend& backend() { return *mBackend; }
    bool isOffscreen() const { return mWindow == nullptr; }
    SDL_Window* window() const { return mWindow; }
    // Pixels drawn into (the drawable size of a window, which exceeds its size in points
    // on HiDPI screens).
    int pixelWidth() const { return mPixelWidth; }
    int pixelHeight() const { return mPixelHeight; }

    // Start of a frame: follows a window's new drawable size (the window was resized,
    // turned fullscreen or moved to another screen).
    void BeginFrame();
    // Shows the frame in the window (no-op offscreen). The frame stays readable.
    void Present();

    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    // The last frame drawn.
    Image ReadPixels();
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr);

private:
    Display() = default;
    bool InitWindow(const DisplaySettings& s, std::string& error);
    bool InitOffscreen(int width, int height, BackendChoice backend, std::string& error);
    bool MakeTarget(std::string& error);

    bool mOwnsVideo = false;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;   // GPU renderer of the window, or SDL's software one offscreen
    SDL_Texture* mTarget = nullptr;      // the GPU frame, kept for reading
    SDL_Surface* mSurface = nullptr;     // the software frame
    SDL_Texture* mUpload = nullptr;      // software frame shown in a window
    std::unique_ptr<RenderBackend> mBackend;
    bool mSoftwareInWindow = false;
    int mPixelWidth = 0;
    int mPixelHeight = 0;
};

}  // namespace Engine
