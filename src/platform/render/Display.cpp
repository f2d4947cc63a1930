/*
 * Opens a window or a memory surface and gives the drawing code one backend for both. Creation
 * tries the window first when one is asked for, and falls back to an offscreen display if that
 * fails. A frame runs from BeginFrame through drawing on the backend to Present. In a window, an
 * SDL renderer draws into a target texture that Present copies to the screen, while the software
 * compositor fills a memory surface that Present blits. Pixels are read back through the backend,
 * so screenshots work offscreen too.
 */
#include "platform/render/Display.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SoftwareRenderBackend.h"

namespace Engine {
namespace {

// SDL returns null here while video is not initialised, so InitWindow starts the subsystem before
// asking.
bool HeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// Sizes below 1 become 1, so 0 x 600 gives a 1 x 600 surface.
SDL_Surface* MakeSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

std::unique_ptr<Display> Display::Create(const DisplaySettings& s, std::string* error) {
    std::unique_ptr<Display> d(new Display());
    std::string err;
    bool ok = false;
    if (s.mode == DisplayMode::Window) {
        ok = d->InitWindow(s, err);
        if (!ok) {
            Log::Debug("Display: no window (" + err + "); drawing offscreen at " + std::to_string(s.width) + "x" +
                       std::to_string(s.height));
            // A failed try may leave a window or a started video subsystem behind. Replacing the
            // object lets the destructor release them, and the offscreen display starts with a
            // null mWindow, which isOffscreen() and Present() go by.
            d.reset(new Display());
            err.clear();
        }
    }
    if (!ok) ok = d->InitOffscreen(s.width, s.height, s.backend, err);
    if (!ok) {
        if (error) *error = err;
        Log::Error("Display: " + err);
        return nullptr;
    }
    return d;
}

std::unique_ptr<Display> Display::CreateOffscreen(int width, int height, BackendChoice backend) {
    DisplaySettings s;
    s.mode = DisplayMode::Offscreen;
    s.width = width;
    s.height = height;
    s.backend = backend;
    return Create(s);
}

Display::~Display() {
    mBackend.reset();  // its textures belong to the renderer
    // Textures go before their renderer, and the renderer before the window or surface it draws
    // on. Video is shut down last, and only if this display started it.
    if (mUpload) SDL_DestroyTexture(mUpload);
    if (mTarget) SDL_DestroyTexture(mTarget);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mSurface) SDL_FreeSurface(mSurface);
    if (mOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::InitWindow(const DisplaySettings& s, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("video unavailable: ") + SDL_GetError();
            return false;
        }
        mOwnsVideo = true;
    }
    if (HeadlessDriver()) {
        error = std::string("the \"") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
                "\" video driver has no screen";
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Set before Present first asks for the window surface, since SDL reads the hint when it
    // creates that surface; "0" keeps SDL from backing it with a 3D renderer.
    if (s.backend == BackendChoice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    mWindow = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!mWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // The drawable can be larger than the size asked for: a 540 x 960 window at scale 2 has 1080 x
    // 1920 pixels, and frames are made at that size.
    SDL_GetWindowSizeInPixels(mWindow, &mPixelWidth, &mPixelHeight);
    if (s.backend != BackendChoice::Software) {
        Uint32 rf = static_cast<Uint32>(SDL_RENDERER_TARGETTEXTURE);
        if (s.vsync) rf |= static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC);
        rf |= static_cast<Uint32>(s.backend == BackendChoice::SdlSoftware ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        mRenderer = SDL_CreateRenderer(mWindow, -1, rf);
        if (mRenderer) {
            // The backend has to exist before MakeTarget, which resizes it. If the target fails,
            // the backend is dropped before the renderer it uses, and control falls through to the
            // software compositor, as it does when no renderer could be made.
            mBackend = std::make_unique<SdlRenderBackend>(mRenderer, mPixelWidth, mPixelHeight);
            if (MakeTarget(error)) return true;
            Log::Warning("Display: " + error + "; using the software compositor");
            mBackend.reset();
            SDL_DestroyRenderer(mRenderer);
            mRenderer = nullptr;
        }
    }
    mSoftwareInWindow = true;
    mSurface = MakeSurface(mPixelWidth, mPixelHeight);
    if (!mSurface) {
        error = std::string("cannot make a frame surface: ") + SDL_GetError();
        return false;
    }
    mBackend = std::make_unique<SoftwareRenderBackend>(mSurface);
    return true;
}

// Makes a texture of the current pixel size and leaves it bound, so later drawing goes there and
// not to the window. mBackend must already hold an SdlRenderBackend, since the cast is unchecked.
bool Display::MakeTarget(std::string& error) {
    if (mTarget) SDL_DestroyTexture(mTarget);
    mTarget = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, mPixelWidth),
                                std::max(1, mPixelHeight));
    if (!mTarget || SDL_SetRenderTarget(mRenderer, mTarget) != 0) {
        error = std::string("cannot draw into a target texture: ") + SDL_GetError();
        return false;
    }
    static_cast<SdlRenderBackend&>(*mBackend).Resize(mPixelWidth, mPixelHeight);
    return true;
}

bool Display::InitOffscreen(int width, int height, BackendChoice backend, std::string& error) {
    mPixelWidth = std::max(1, width);
    mPixelHeight = std::max(1, height);
    mSurface = MakeSurface(mPixelWidth, mPixelHeight);
    if (!mSurface) {
        error = std::string("cannot make a frame surface: ") + SDL_GetError();
        return false;
    }
    if (backend == BackendChoice::SdlSoftware) {
        // This renderer draws straight into mSurface, so no target texture is needed, but the
        // surface must outlive it.
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        if (!mRenderer) {
            error = std::string("cannot make a software renderer: ") + SDL_GetError();
            return false;
        }
        mBackend = std::make_unique<SdlRenderBackend>(mRenderer, mPixelWidth, mPixelHeight);
    } else {
        mBackend = std::make_unique<SoftwareRenderBackend>(mSurface);
    }
    return true;
}

void Display::BeginFrame() {
    if (mWindow) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(mWindow, &w, &h);
        // A zero size is ignored and the previous frame size kept; otherwise only a real change
        // pays for a new surface or texture.
        if (w > 0 && h > 0 && (w != mPixelWidth || h != mPixelHeight)) {
            mPixelWidth = w;
            mPixelHeight = h;
            if (mSoftwareInWindow) {
                SDL_Surface* fresh = MakeSurface(w, h);
                if (fresh) {
                    // The backend gets the new surface before the old one is freed, so it is not
                    // left pointing at released memory.
                    static_cast<SoftwareRenderBackend&>(*mBackend).SetSurface(fresh);
                    SDL_FreeSurface(mSurface);
                    mSurface = fresh;
                }
            } else {
                std::string error;
                if (!MakeTarget(error)) Log::Error("Display: " + error);
            }
        }
    }
    mBackend->BeginFrame();
}

void Display::Present() {
    mBackend->EndFrame();
    if (!mWindow) return;
    if (mSoftwareInWindow) {
        // Fetched again for each frame because resizing the window invalidates the surface SDL
        // returned earlier.
        SDL_Surface* ws = SDL_GetWindowSurface(mWindow);
        if (ws) {
            SDL_BlitSurface(mSurface, nullptr, ws, nullptr);
            SDL_UpdateWindowSurface(mWindow);
        }
        return;
    }
    // A null target means the window itself. The texture is bound again after presenting, so the
    // next frame's drawing and any pixel reads use it and not the window's back buffer.
    SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_RenderCopy(mRenderer, mTarget, nullptr, nullptr);
    SDL_RenderPresent(mRenderer);
    SDL_SetRenderTarget(mRenderer, mTarget);
}

bool Display::fullscreen() const {
    // The desktop flag has more than one bit and includes the plain fullscreen bit, so the whole
    // mask is compared; a nonzero test would also accept the other fullscreen mode.
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Display::SetFullscreen(bool on) {
    if (!mWindow) return;
    if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Display: cannot change fullscreen: ") + SDL_GetError());
}

Image Display::ReadPixels() { return mBackend->ReadPixels(); }

bool Display::SavePng(const std::filesystem::path& path, std::string* error) {
    return ReadPixels().SavePng(path, error);
}

}  // namespace Engine
