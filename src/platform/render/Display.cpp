/*
 * Sets up a drawing backend for a window or an offscreen surface and shows its frames. A window is
 * drawn either by an SDL renderer through a target texture, or by the software backend into a
 * surface that is copied to the window's own. Create falls back to offscreen when no window can be
 * had. Each frame runs BeginFrame, which follows the window's size, then the drawing, then
 * Present, which shows the rows the backend reports as changed. mInvalid links the two: a resize
 * sets it, and the next Present then shows everything.
 */
#include "platform/render/Display.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/WindowPath.h"

namespace Engine {
namespace {

// SDL's "dummy" and "offscreen" drivers accept windows that nobody can see; no driver at all
// counts the same.
bool HeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// GL_RENDERER of the current OpenGL context (the one an OpenGL SDL_Renderer just made),
// without linking OpenGL: empty when there is none.
std::string CurrentGlRenderer() {
#if defined(_WIN32)
    using GetString = const unsigned char*(__stdcall*)(unsigned);
#else
    using GetString = const unsigned char* (*)(unsigned);
#endif
    constexpr unsigned kGlRenderer = 0x1F01;
    // Looked up at run time, so the pointer type has to carry the calling convention itself:
    // OpenGL uses stdcall on Windows.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString returns null when no context is current, hence the second check below.
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The caller owns the surface and gets null on failure. Sizes below 1 are raised to 1.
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
            // The failed attempt may have left a window, a renderer or the video subsystem behind.
            // Replacing the object runs its destructor, which releases them before the offscreen
            // attempt.
            d.reset(new Display());
            // If offscreen fails too, the caller is told that reason and not the window's, which
            // has already been logged.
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

// Releases in reverse order of dependence: textures before their renderer, and the renderer before
// the window or surface it draws on. The video subsystem goes last, and just when this display
// started it, since the host may be using it too.
Display::~Display() {
    mBackend.reset();  // its textures belong to the renderer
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
    // Checked before a window is made, because creating one on such a driver would succeed and
    // hide the fallback to offscreen. windowOnDummyDriver permits it on purpose.
    if (HeadlessDriver() && !s.windowOnDummyDriver) {
        error = std::string("the \"") + (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
                "\" video driver has no screen";
        return false;
    }
    // Some choices need no renderer to be tried. An empty result puts the decision off until
    // AfterRenderer has seen what SDL really created.
    const std::optional<WindowPath::Choice> early = WindowPath::BeforeRenderer(s.backend, WindowPath::ReadMachine());
    WindowPath::Choice choice;
    if (early) choice = *early;
    // The window's surface is SDL's own framebuffer only with this hint; by default SDL
    // would make an OpenGL renderer behind it, the very thing the compositor avoids.
    if (choice.compositor) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    mWindow = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!mWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Asks for pixels because a high-DPI window has more of them than its nominal size: 540 x 960
    // at scale 2 gives 1080 x 1920.
    SDL_GetWindowSizeInPixels(mWindow, &mPixelWidth, &mPixelHeight);
    if (!choice.compositor) {
        // Target textures are required, as frames are drawn into mTarget and not straight into the
        // window.
        Uint32 rf = static_cast<Uint32>(SDL_RENDERER_TARGETTEXTURE);
        if (s.vsync) rf |= static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC);
        rf |= static_cast<Uint32>(s.backend == BackendChoice::SdlSoftware ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        mRenderer = SDL_CreateRenderer(mWindow, -1, rf);
        SDL_RendererInfo info{};
        if (mRenderer) SDL_GetRendererInfo(mRenderer, &info);
        // The name stays null when no renderer was made, and a std::string cannot be built from
        // null.
        const std::string rendererName = info.name ? info.name : "";
        const std::string gl = rendererName.rfind("opengl", 0) == 0 ? CurrentGlRenderer() : std::string();
        // When creation failed, no SDL call has run since, so SDL_GetError still tells why.
        choice = WindowPath::AfterRenderer(s.backend, mRenderer != nullptr, rendererName, gl, mRenderer ? "" : SDL_GetError());
        if (!choice.compositor) {
            // Has to exist before MakeTarget, which resizes it.
            mBackend = std::make_unique<SdlRenderBackend>(mRenderer, mPixelWidth, mPixelHeight);
            if (MakeTarget(error)) {
                mPath = "gpu";
                mPathReason = choice.why;
                // Taken from the renderer's own flags, because SDL may not grant the vsync that
                // was asked for.
                mVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                Log::Debug("Display: drawing with SDL's " + rendererName + " renderer: " + choice.why);
                return true;
            }
            choice.why = error;
            mBackend.reset();
        }
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
        // Needed here as well, since this path was chosen after the first chance to set the hint.
        // It still comes in time, as Present is what first asks for the window's surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // From here on BeginFrame and Present take the surface path and leave mRenderer alone, which
    // is null.
    mSoftwareInWindow = true;
    mSurface = MakeSurface(mPixelWidth, mPixelHeight);
    if (!mSurface) {
        error = std::string("cannot make a frame surface: ") + SDL_GetError();
        return false;
    }
    mBackend = std::make_unique<SoftwareRenderBackend>(mSurface);
    mPath = "compositor";
    mPathReason = choice.why;
    Log::Debug("Display: drawing with the game's compositor through the window surface: " + choice.why);
    return true;
}

// Makes the texture that holds the picture and leaves it as the renderer's current target, so the
// backend's drawing lands there. Valid just on the renderer path, because it casts mBackend to
// SdlRenderBackend.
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

// Either backend ends up drawing into mSurface. SDL's software renderer keeps using that surface,
// so it has to outlive the renderer. Choices other than SdlSoftware get the game's own compositor.
bool Display::InitOffscreen(int width, int height, BackendChoice backend, std::string& error) {
    mPixelWidth = std::max(1, width);
    mPixelHeight = std::max(1, height);
    mSurface = MakeSurface(mPixelWidth, mPixelHeight);
    if (!mSurface) {
        error = std::string("cannot make a frame surface: ") + SDL_GetError();
        return false;
    }
    if (backend == BackendChoice::SdlSoftware) {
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
        // The size is polled each frame, so no resize event has to be passed in. A size of 0 is
        // skipped and the old picture kept.
        if (w > 0 && h > 0 && (w != mPixelWidth || h != mPixelHeight)) {
            mPixelWidth = w;
            mPixelHeight = h;
            mInvalid = true;
            if (mSoftwareInWindow) {
                SDL_Surface* fresh = MakeSurface(w, h);
                if (fresh) {
                    // The backend is switched to the new surface before the old one is freed, so
                    // it does not hold a freed one in between.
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
    // Follows the resize, so that the backend starts the frame on the surface or texture it will
    // really draw to.
    mBackend->BeginFrame();
}

// Returns true when a frame was shown or, offscreen, when rows changed; an unchanged picture costs
// no copy. The early returns leave mInvalid set, so a full redraw that could not be shown is tried
// again next time.
bool Display::Present() {
    mBackend->EndFrame();
    RenderBackend::Rows rows = mBackend->changedRows();
    if (mSoftwareInWindow) {
        SDL_Surface* ws = SDL_GetWindowSurface(mWindow);
        if (!ws) return false;
        // A new window surface (SDL makes one after a resize) holds nothing of ours yet.
        if (mInvalid || ws != mShownSurface) rows = {0, mPixelHeight};
        rows.top = std::max(rows.top, 0);
        // The window may have changed size since BeginFrame, so the band must fit both surfaces:
        // rows 100 to 700 on a window surface 600 high become 100 to 600.
        rows.bottom = std::min({rows.bottom, mPixelHeight, ws->h});
        if (rows.empty()) return false;
        SDL_Rect band{0, rows.top, std::min(mPixelWidth, ws->w), rows.bottom - rows.top};
        SDL_BlitSurface(mSurface, &band, ws, &band);
        if (SDL_UpdateWindowSurfaceRects(mWindow, &band, 1) != 0) return false;
        mShownSurface = ws;
    } else if (mWindow) {
        if (mInvalid) rows = {0, mPixelHeight};
        if (rows.empty()) return false;
        SDL_SetRenderTarget(mRenderer, nullptr);
        // Copies the whole texture even for a few changed rows, because SDL does not keep the back
        // buffer's content after a present.
        SDL_RenderCopy(mRenderer, mTarget, nullptr, nullptr);
        SDL_RenderPresent(mRenderer);
        // Points the renderer back at the texture; otherwise the next frame's drawing would go
        // straight to the window.
        SDL_SetRenderTarget(mRenderer, mTarget);
    } else if (rows.empty()) {
        return false;
    }
    mInvalid = false;
    ++mFramesShown;
    return true;
}

int Display::refreshRate() const {
    SDL_DisplayMode mode{};
    // 0 means unknown: no window, a failed query, or a rate SDL itself does not know.
    if (!mWindow || SDL_GetWindowDisplayMode(mWindow, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Display::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP has two bits, one of them shared with exclusive fullscreen, so
    // the whole mask is compared and not just tested for non-zero.
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Does nothing offscreen. The new pixel size is picked up by the next BeginFrame.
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
