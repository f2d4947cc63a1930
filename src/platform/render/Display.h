#pragma once
// Where frames go: a window (portrait 540 x 960 by default, resizable, fullscreen on
// request, HiDPI-aware: drawing happens at the drawable size in pixels) or an offscreen
// surface of a given size. The drawing code is the same for both; it goes through
// backend().
//
// Backends: in a window, a GPU SDL_Renderer when the machine has a GPU (WindowPath
// decides and the log says why), drawing into a target texture that keeps the last
// frame for screenshots; otherwise (no GPU, a software OpenGL, offscreen, or the dummy
// video driver of headless runs, where a window makes no sense and falls back to
// offscreen) our software compositor on a memory surface, shown in a window through the
// window's surface. The SdlSoftware choice puts SDL's own software renderer on that
// surface instead, to compare.
//
// A frame that changes no pixel is not shown again (the window keeps the last one), and
// the compositor sends only the rows that changed.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"

namespace Engine {

enum class DisplayMode { Window, Offscreen };
// Auto: WindowPath's choice. Software: our compositor. Gpu: SDL's accelerated renderer
// even on a software OpenGL. SdlSoftware: SDL's software renderer (comparisons).
enum class BackendChoice { Auto, Software, Gpu, SdlSoftware };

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
    // Tests and benchmarks: a window even on SDL's dummy video driver (whose window
    // surface is plain memory), to run the window's present path without a screen.
    bool windowOnDummyDriver = false;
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
    // Ends the frame and shows it in the window, unless it changed no pixel of the last
    // one shown (the window keeps that). Returns whether it showed a new picture
    // (offscreen: whether the frame changed the surface). The frame stays readable.
    bool Present();
    // The next Present shows the whole frame even if it changed nothing: the window's
    // contents were lost (uncovered, restored, moved to another screen).
    void Invalidate() { mInvalid = true; }
    // Presents that showed a new picture, since the display was made.
    int framesShown() const { return mFramesShown; }

    // How a window draws, and why: for the log and tests ("compositor" or "gpu").
    const std::string& drawingPath() const { return mPath; }
    const std::string& drawingPathReason() const { return mPathReason; }
    // Whether presents were asked to wait for the display's refresh (a GPU renderer
    // that granted vsync); FramePacer checks that they really do.
    bool vsync() const { return mVsync; }
    // The refresh rate of the window's screen in frames per second; 0 when unknown.
    int refreshRate() const;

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
    SDL_Surface* mShownSurface = nullptr;  // the window surface last presented into
    bool mInvalid = true;
    bool mVsync = false;
    int mFramesShown = 0;
    std::string mPath = "offscreen";
    std::string mPathReason;
    int mPixelWidth = 0;
    int mPixelHeight = 0;
};

}  // namespace Engine
