/*
 * Tests where drawn frames end up and how much work the software backend saves. Display is run
 * both offscreen and with a window on SDL's dummy driver, and frames go through BeginFrame,
 * drawing and Present before pixels are read back. The backend is also driven directly on an SDL
 * surface, to watch its cache of resampled images grow and shrink from frame to frame.
 */
#include "platform/render/Display.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/SoftwareRenderBackend.h"
#include "platform/render/SpriteLibrary.h"

using namespace Engine;

TEST(Display, OffscreenHasTheAskedSizeAndKeepsTheFrame) {
    for (BackendChoice b : {BackendChoice::Software, BackendChoice::SdlSoftware}) {
        auto d = Display::CreateOffscreen(120, 200, b);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isOffscreen());
        EXPECT_EQ(d->pixelWidth(), 120);
        EXPECT_EQ(d->pixelHeight(), 200);
        EXPECT_EQ(d->backend().width(), 120);
        d->BeginFrame();
        d->backend().Clear({1, 0, 0, 1});
        d->Present();
        Image frame = d->ReadPixels();
        EXPECT_EQ(frame.GetPixel(60, 100), (Color{1, 0, 0, 1})) << "still readable after Present";
    }
}

TEST(Display, AWindowUnderTheDummyDriverFallsBackToOffscreen) {
    // Tests run with SDL_VIDEODRIVER=dummy: no screen, so the window becomes a surface.
    DisplaySettings s;
    s.width = 90;
    s.height = 160;
    std::string error;
    auto d = Display::Create(s, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(d->isOffscreen());
    EXPECT_EQ(d->pixelWidth(), 90);
    EXPECT_STREQ(d->backend().name(), "software");
    d->SetFullscreen(true);  // harmless without a window
    EXPECT_FALSE(d->fullscreen());
}

TEST(SoftwareRenderBackend, KeepsScaledCopiesWhileDrawnAndDropsThemAfter) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        // The inner scope ends the backend's life before SDL_FreeSurface releases the surface it
        // was given.
        SoftwareRenderBackend b(surface);
        auto img = std::make_shared<Image>(16, 16);
        img->Fill({1, 1, 1, 1});
        auto frame = [&](bool draw, float scale, float angle = 0.0f) {
            b.BeginFrame();
            b.Clear({0, 0, 0, 1});
            if (draw) {
                // The image is placed by three corners: its origin, the end of its x edge and the
                // end of its y edge. At scale 2 and angle 0 these are (20, 20), (52, 20) and (20,
                // 52), still inside the 64 pixel surface.
                float c = std::cos(angle) * 16 * scale, s = std::sin(angle) * 16 * scale;
                b.DrawImage(img, {}, {20, 20}, {20 + c, 20 + s}, {20 - s, 20 + c}, Color::White());
            }
            // Read before EndFrame, so resamplesThisFrame is the count for the frame just drawn.
            auto stats = b.cacheStats();
            b.EndFrame();
            return stats;
        };
        EXPECT_EQ(frame(true, 1.0f).resampled, 0u) << "1:1 needs no copy";
        EXPECT_EQ(frame(true, 2.0f).resamplesThisFrame, 0) << "a new size draws straight";
        EXPECT_EQ(frame(true, 2.0f).resamplesThisFrame, 1) << "held for a second frame: kept";
        EXPECT_EQ(frame(true, 2.0f).resamplesThisFrame, 0) << "the copy is kept while drawn";
        frame(false, 0);
        frame(false, 0);
        frame(false, 0);
        EXPECT_EQ(b.cacheStats().resampled, 0u) << "gone once not drawn";
        EXPECT_EQ(frame(true, 1.0f, 0.5f).resamplesThisFrame, 0) << "a new rotation draws straight";
        EXPECT_EQ(frame(true, 1.0f, 0.5f).resamplesThisFrame, 1) << "held for a second frame: kept";
        EXPECT_EQ(frame(true, 1.0f, 0.5f).resamplesThisFrame, 0);
        // This was the test's own reference to the image; the lambda captured img by reference and
        // so holds no second one. One more frame without drawing must then empty the cache.
        img.reset();
        frame(false, 0);
        EXPECT_EQ(b.cacheStats().images, 0u) << "a dropped image leaves the cache";
    }
    SDL_FreeSurface(surface);
}

// The compositor in a window (on the dummy driver, whose window surface is memory): a
// frame is sent to the window only where it changed, a frame that changed nothing is
// not sent, and a window that lost its contents gets the whole frame.
TEST(Display, AWindowIsSentOnlyTheRowsAFrameChanged) {
    DisplaySettings s;
    s.width = 64;
    s.height = 256;  // four bands of the compositor
    s.highDpi = false;
    s.backend = BackendChoice::Software;
    s.windowOnDummyDriver = true;
    std::string error;
    auto d = Display::Create(s, &error);
    ASSERT_TRUE(d) << error;
    ASSERT_FALSE(d->isOffscreen());
    EXPECT_EQ(d->drawingPath(), "compositor");
    // The surface belongs to the window, so the test must not free it. Reading it shows what was
    // really sent, apart from what the backend holds.
    SDL_Surface* shown = SDL_GetWindowSurface(d->window());
    ASSERT_TRUE(shown);
    auto img = std::make_shared<Image>(16, 16);
    img->Fill({1, 1, 1, 1});
    auto frame = [&](float y) {
        d->BeginFrame();
        d->backend().Clear({0, 0, 1, 1});
        d->backend().DrawImage(img, {}, {8, y}, {24, y}, {8, y + 16}, Color::White());
        return d->Present();
    };
    auto windowPixel = [&](int x, int y) {
        SDL_Color c{};
        // SDL gives pitch in bytes, so dividing by 4 turns it into 32-bit pixels per row.
        Uint32 p = static_cast<Uint32*>(shown->pixels)[y * shown->pitch / 4 + x];
        SDL_GetRGB(p, shown->format, &c.r, &c.g, &c.b);
        return c;
    };
    // Paints a red pixel straight into the window's memory, without the display knowing. Column 40
    // lies outside the picture's columns 8 to 24, so a redraw of that row turns the pixel blue
    // again.
    auto scribble = [&](int y) { static_cast<Uint32*>(shown->pixels)[y * shown->pitch / 4 + 40] = SDL_MapRGB(shown->format, 255, 0, 0); };

    EXPECT_TRUE(frame(10));
    EXPECT_EQ(windowPixel(12, 12).r, 255);
    EXPECT_EQ(windowPixel(40, 200).b, 255);
    EXPECT_FALSE(frame(10)) << "the same frame again";
    EXPECT_EQ(d->framesShown(), 1);

    // Moving the picture within the first band redraws that band only: rows below keep
    // whatever the window holds.
    scribble(10);
    // Row 200 is in the last band (192 to 255), which the move from y = 10 to y = 20 does not
    // touch.
    scribble(200);
    EXPECT_TRUE(frame(20));
    EXPECT_EQ(d->backend().changedRows().top, 0);
    EXPECT_EQ(d->backend().changedRows().bottom, 64);
    EXPECT_EQ(windowPixel(40, 10).r, 0) << "the changed band was sent";
    EXPECT_EQ(windowPixel(40, 200).r, 255) << "an unchanged band was not";

    d->Invalidate();
    EXPECT_TRUE(frame(20)) << "a window that lost its contents gets the frame again";
    EXPECT_EQ(windowPixel(40, 200).r, 0);
    EXPECT_FALSE(frame(20));
    // Three frames were sent: the first, the moved one and the one after Invalidate. The two
    // repeats that Present turned down do not count.
    EXPECT_EQ(d->framesShown(), 3);
}
