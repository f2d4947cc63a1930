// The compositor's fast paths against a plain per-pixel reference: 1:1 copies cut into
// runs (copied, blended, skipped), mirrored, tinted and clipped at every edge of the
// screen; draws recorded through a frame and composited band by band; wide spans of
// textured triangles.
#include "platform/render/SoftwareRenderBackend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Mathf.h"

using namespace Engine;

namespace {

constexpr int kW = 150, kH = 200;  // several bands of rows

// Straight-alpha colour of a pixel, 0..1.
struct Rgba {
    float r, g, b, a;
};

Rgba Texel(const Image& img, int x, int y) {
    const uint8_t* p = img.data() + static_cast<size_t>(y) * img.pitch() + static_cast<size_t>(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// A sprite whose rows have every kind of run: clear margins, soft edges, long opaque
// stretches (some of one colour), short ones, narrow and wide clear gaps inside, and
// rows entirely clear or entirely opaque. Colours change from pixel to pixel so a
// misplaced or mirrored texel shows.
std::shared_ptr<Image> RunsSprite() {
    auto img = std::make_shared<Image>(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            int a = 0;
            if (y == 20) a = 255;
            else if (y == 10) a = 0;
            else if (x >= 3 && x < 5) a = 60 + 40 * (x - 3) + y;
            else if (x >= 5 && x < 20) a = 255;
            else if (x >= 23 && x < 26) a = 255;
            else if (x >= 36 && x < 39) a = 30 + 50 * (x - 36);
            else if (x == 39) a = 255;
            bool oneColour = y % 5 == 0 && x >= 5 && x < 20;
            uint8_t* p = img->data() + static_cast<size_t>(y) * img->pitch() + static_cast<size_t>(x) * 4;
            p[0] = static_cast<uint8_t>(oneColour ? 200 : 40 + 5 * x);
            p[1] = static_cast<uint8_t>(oneColour ? 90 : 20 + 7 * y);
            p[2] = static_cast<uint8_t>(oneColour ? 30 : (x * 13 + y * 29) % 256);
            p[3] = static_cast<uint8_t>(a);
        }
    return img;
}

// An opaque picture the size of the screen, different at every pixel.
std::shared_ptr<Image> Backdrop() {
    auto img = std::make_shared<Image>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = img->data() + static_cast<size_t>(y) * img->pitch() + static_cast<size_t>(x) * 4;
            p[0] = static_cast<uint8_t>(x * 255 / kW);
            p[1] = static_cast<uint8_t>(y * 255 / kH);
            p[2] = static_cast<uint8_t>((x * 7 + y * 3) % 256);
            p[3] = 255;
        }
    return img;
}

struct Surface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ~Surface() { SDL_FreeSurface(s); }
};

// The frame as it should be: straight colours composited "source over" in floats.
struct Reference {
    std::vector<Rgba> px = std::vector<Rgba>(static_cast<size_t>(kW) * kH, Rgba{0, 0, 0, 1});

    Rgba& At(int x, int y) { return px[static_cast<size_t>(y) * kW + x]; }
    void Blend(int x, int y, Rgba s) {  // s straight, its alpha already tinted
        Rgba& d = At(x, y);
        d = {s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a), s.b * s.a + d.b * (1 - s.a), 1};
    }
    // `img` drawn 1:1 with its top-left at (x, y), optionally mirrored, tinted, clipped
    // to the pixel rectangle [cx0, cx1) x [cy0, cy1).
    void Draw(const Image& img, int x, int y, bool flipX, bool flipY, Color tint, int cx0 = 0, int cy0 = 0, int cx1 = kW,
              int cy1 = kH) {
        for (int v = 0; v < img.height(); ++v)
            for (int u = 0; u < img.width(); ++u) {
                int px = x + u, py = y + v;
                if (px < std::max(0, cx0) || py < std::max(0, cy0) || px >= std::min(kW, cx1) || py >= std::min(kH, cy1)) continue;
                Rgba t = Texel(img, flipX ? img.width() - 1 - u : u, flipY ? img.height() - 1 - v : v);
                Blend(px, py, {t.r * tint.r, t.g * tint.g, t.b * tint.b, t.a * tint.a});
            }
    }
    // The largest difference from `frame` in 1/255 steps, and where.
    float Compare(const Image& frame, std::string& where) {
        float worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Rgba want = At(x, y), got = Texel(frame, x, y);
                float d = std::max({std::fabs(want.r - got.r), std::fabs(want.g - got.g), std::fabs(want.b - got.b)}) * 255.0f;
                if (d > worst) worst = d, where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return worst;
    }
};

void DrawOneToOne(RenderBackend& b, const ImagePtr& img, int x, int y, bool flipX, bool flipY, Color tint) {
    float l = static_cast<float>(x), t = static_cast<float>(y);
    float r = l + static_cast<float>(img->width()), btm = t + static_cast<float>(img->height());
    float left = flipX ? r : l, right = flipX ? l : r, top = flipY ? btm : t, bottom = flipY ? t : btm;
    b.DrawImage(img, {}, {left, top}, {right, top}, {left, bottom}, tint);
}

}  // namespace

TEST(SoftwareRenderBackend, OneToOneCopiesMatchAPerPixelReferenceAtEveryEdge) {
    struct Case {
        const char* what;
        int x, y;
        bool flipX, flipY;
        Color tint;
        bool clip = false;
    };
    const Color half{1, 1, 1, 0.5f}, blue{0.3f, 0.6f, 1.0f, 1.0f}, faded{1.0f, 0.5f, 0.2f, 0.6f};
    const Case cases[] = {
        {"inside, across a band boundary", 50, 50, false, false, Color::White()},
        {"over the left edge", -13, 80, false, false, Color::White()},
        {"over the right edge", kW - 25, 90, false, false, Color::White()},
        {"over the top edge", 60, -11, false, false, Color::White()},
        {"over the bottom edge", 70, kH - 17, false, false, Color::White()},
        {"over the top-left corner", -20, -15, false, false, Color::White()},
        {"over the bottom-right corner", kW - 10, kH - 10, false, false, Color::White()},
        {"mirrored over the left edge", -7, 30, true, false, Color::White()},
        {"upside down over the bottom edge", 20, kH - 12, false, true, Color::White()},
        {"both mirrors over the right edge", kW - 31, 120, true, true, Color::White()},
        {"half transparent over the right edge", kW - 19, 60, false, false, half},
        {"opaque tint, mirrored over the top", 90, -6, true, false, blue},
        {"faded tint, mirrored over the left edge", -25, 140, true, false, faded},
        {"clipped on all four sides", 25, 45, false, false, Color::White(), true},
        {"clipped, mirrored and tinted", 75, 130, true, false, faded, true},
    };
    const ImagePtr backdrop = Backdrop(), sprite = RunsSprite();
    Surface surface;
    SoftwareRenderBackend b(surface.s);
    Reference all;
    all.Draw(*backdrop, 0, 0, false, false, Color::White());
    // The clip cuts into every side of the clipped cases' sprites, at fractional edges.
    auto clipOf = [](const Case& c) { return RectF{c.x + 6.4f, c.y + 3.5f, c.x + 33.2f, c.y + 21.7f}; };
    for (const Case& c : cases) {
        b.BeginFrame();
        DrawOneToOne(b, backdrop, 0, 0, false, false, Color::White());
        if (c.clip) b.SetClip(clipOf(c));
        DrawOneToOne(b, sprite, c.x, c.y, c.flipX, c.flipY, c.tint);
        b.SetClip(std::nullopt);
        b.EndFrame();
        Reference want;
        want.Draw(*backdrop, 0, 0, false, false, Color::White());
        RectF r = clipOf(c);
        int cx0 = c.clip ? static_cast<int>(std::floor(r.xMin)) : 0, cy0 = c.clip ? static_cast<int>(std::floor(r.yMin)) : 0;
        int cx1 = c.clip ? static_cast<int>(std::ceil(r.xMax)) : kW, cy1 = c.clip ? static_cast<int>(std::ceil(r.yMax)) : kH;
        want.Draw(*sprite, c.x, c.y, c.flipX, c.flipY, c.tint, cx0, cy0, cx1, cy1);
        all.Draw(*sprite, c.x, c.y, c.flipX, c.flipY, c.tint, cx0, cy0, cx1, cy1);
        std::string where;
        EXPECT_LE(want.Compare(b.ReadPixels(), where), 2.0f) << c.what << ", worst at " << where;
    }
    // All of them in one frame: overlapping draws land in the order they were made, in
    // every band they reach.
    b.BeginFrame();
    DrawOneToOne(b, backdrop, 0, 0, false, false, Color::White());
    for (const Case& c : cases) {
        if (c.clip) b.SetClip(clipOf(c));
        DrawOneToOne(b, sprite, c.x, c.y, c.flipX, c.flipY, c.tint);
        b.SetClip(std::nullopt);
    }
    b.EndFrame();
    std::string where;
    EXPECT_LE(all.Compare(b.ReadPixels(), where), 2.0f) << "every case in one frame, worst at " << where;
}

TEST(SoftwareRenderBackend, RecordedDrawsShowWhatWasAskedWhenItWasAsked) {
    Surface surface;
    SoftwareRenderBackend b(surface.s);
    auto img = std::make_shared<Image>(20, 20);
    img->Fill({1, 0, 0, 1});
    auto at = [&](int x, int y) { return b.ReadPixels().GetPixel(x, y); };

    // Outside BeginFrame/EndFrame, reading the pixels composites what was drawn.
    b.Clear({0, 0, 0, 1});
    DrawOneToOne(b, img, 10, 10, false, false, Color::White());
    EXPECT_EQ(at(15, 15), (Color{1, 0, 0, 1}));

    // An image changed between two draws of one frame: each draw shows its version.
    b.BeginFrame();
    b.Clear({0, 0, 0, 1});
    DrawOneToOne(b, img, 10, 60, false, false, Color::White());
    img->Fill({0, 1, 0, 1});
    img->MarkChanged();
    DrawOneToOne(b, img, 60, 60, false, false, Color::White());
    b.EndFrame();
    EXPECT_EQ(at(15, 65), (Color{1, 0, 0, 1})) << "drawn before the change";
    EXPECT_EQ(at(65, 65), (Color{0, 1, 0, 1})) << "drawn after it";

    // A clear covers what came before it in the frame, not what comes after.
    b.BeginFrame();
    DrawOneToOne(b, img, 10, 100, false, false, Color::White());
    b.Clear({0, 0, 1, 1});
    DrawOneToOne(b, img, 60, 100, false, false, Color::White());
    b.EndFrame();
    EXPECT_EQ(at(15, 105), (Color{0, 0, 1, 1}));
    EXPECT_EQ(at(65, 105), (Color{0, 1, 0, 1}));

    // A new surface mid-frame: what was drawn before goes to the old one.
    Surface other;
    b.BeginFrame();
    b.Clear({1, 1, 1, 1});
    b.SetSurface(other.s);
    b.Clear({0, 0, 0, 1});
    b.EndFrame();
    EXPECT_EQ(static_cast<const uint32_t*>(surface.s->pixels)[0], 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<const uint32_t*>(other.s->pixels)[0], 0xFF000000u);
}

TEST(SoftwareRenderBackend, WideTriangleSpansSampleTheTextureAcrossTheRow) {
    // 8 columns by 2 rows of distinct opaque colours on a quad wider than the screen, so
    // its rows are long spans, clipped on both sides.
    auto tex = std::make_shared<Image>(8, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, {x / 7.0f, y * 1.0f, 1.0f - x / 7.0f, 1});
    const float x0 = -30.3f, x1 = 170.1f, y0 = 20.2f, y1 = 60.7f;
    struct Case {
        const char* what;
        bool textured;
        Color color;
    };
    const Case cases[] = {
        {"textured", true, Color::White()},
        {"textured with an opaque vertex colour", true, {0.5f, 1.0f, 0.25f, 1}},
        {"textured, half transparent", true, {1, 1, 1, 0.5f}},
        {"flat colour, half transparent", false, {0.2f, 0.9f, 0.4f, 0.5f}},
    };
    for (const Case& c : cases) {
        Surface surface;
        SoftwareRenderBackend b(surface.s);
        b.Clear({0, 0, 0, 1});
        RenderVertex v[4] = {{{x0, y0}, {0, 0}, c.color}, {{x1, y0}, {1, 0}, c.color}, {{x1, y1}, {1, 1}, c.color}, {{x0, y1}, {0, 1}, c.color}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        b.DrawTriangles(c.textured ? tex : nullptr, v, 4, idx, 6);
        Image frame = b.ReadPixels();
        int checked = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float u = (px - x0) / (x1 - x0), w = (py - y0) / (y1 - y0);
                bool inside = u > 0 && u < 1 && w > 0 && w < 1;
                // Skip pixels whose centres are within rounding of an edge of the quad, its
                // diagonal or a texel boundary (a hundredth of a pixel).
                const float qw = x1 - x0, qh = y1 - y0;
                float du = std::fabs(u * 8 - std::round(u * 8)) * qw / 8, dw = std::fabs(w * 2 - std::round(w * 2)) * qh / 2;
                float diag = std::fabs((py - y0) * qw - (px - x0) * qh) / std::hypot(qw, qh);
                float edge = std::min({std::fabs(u) * qw, std::fabs(1 - u) * qw, std::fabs(w) * qh, std::fabs(1 - w) * qh});
                if (edge < 0.01f || diag < 0.01f || (c.textured && inside && (du < 0.01f || dw < 0.01f))) continue;
                Color want = Color::Black();
                if (inside) {
                    Color t = c.textured ? tex->GetPixel(static_cast<int>(u * 8), static_cast<int>(w * 2)) : Color::White();
                    want = {t.r * c.color.r * c.color.a, t.g * c.color.g * c.color.a, t.b * c.color.b * c.color.a, 1};
                }
                Color got = frame.GetPixel(x, y);
                ASSERT_NEAR(got.r, want.r, 2.5f / 255) << c.what << " at " << x << ", " << y;
                ASSERT_NEAR(got.g, want.g, 2.5f / 255) << c.what << " at " << x << ", " << y;
                ASSERT_NEAR(got.b, want.b, 2.5f / 255) << c.what << " at " << x << ", " << y;
                ++checked;
            }
        EXPECT_GT(checked, kW * kH / 2) << c.what;
    }
}

// From frame to frame only the bands whose draws changed are composited again; every
// frame must still come out exactly as a fresh backend draws it, whatever changed: a
// moved, turned, tinted or removed draw, an image changed in place, the clip, or
// nothing at all.
TEST(SoftwareRenderBackend, AFrameAfterAnotherIsTheFrameAFreshBackendDraws) {
    auto backdrop = Backdrop();
    auto sprite = RunsSprite();
    struct Scene {
        int x = 20, y = 40;
        float turn = 0;  // degrees
        Color tint = Color::White();
        bool second = true;
        bool clip = false;
    };
    auto draw = [&](RenderBackend& b, const Scene& s) {
        b.BeginFrame();
        b.Clear({0, 0, 0, 1});
        DrawOneToOne(b, backdrop, 0, 0, false, false, Color::White());
        if (s.clip) b.SetClip(RectF{0, 0, 100, 120});
        const float r = s.turn * Mathf::Deg2Rad, c = std::cos(r), n = std::sin(r);
        const Vector2 tl{static_cast<float>(s.x), static_cast<float>(s.y)};
        b.DrawImage(sprite, {}, tl, tl + Vector2{40 * c, 40 * n}, tl + Vector2{-30 * n, 30 * c}, s.tint);
        b.SetClip(std::nullopt);
        if (s.second) DrawOneToOne(b, sprite, 90, 150, true, false, Color::White());
        b.EndFrame();
    };
    struct Step {
        const char* change;
        std::function<void(Scene&)> apply;
    } steps[] = {
        {"nothing", [](Scene&) {}},
        {"moved across bands", [](Scene& s) { s.y = 100; }},
        {"moved one pixel", [](Scene& s) { s.x += 1; }},
        {"turned", [](Scene& s) { s.turn = 20; }},
        {"turned a little more", [](Scene& s) { s.turn = 21; }},
        {"tinted", [](Scene& s) { s.tint = {1, 0.5f, 0.5f, 0.7f}; }},
        {"a draw removed", [](Scene& s) { s.second = false; }},
        {"clipped", [](Scene& s) { s.clip = true; }},
        {"the image changed in place", [&](Scene&) {
             sprite->SetPixel(10, 5, {0, 0, 1, 1});
             sprite->MarkChanged();
         }},
        {"nothing again", [](Scene&) {}},
    };
    Surface kept;
    SoftwareRenderBackend b(kept.s);
    Scene scene;
    draw(b, scene);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(scene);
        draw(b, scene);
        Surface fresh;
        SoftwareRenderBackend f(fresh.s);
        draw(f, scene);
        const Image got = b.ReadPixels(), want = f.ReadPixels();
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!(got.GetPixel(x, y) == want.GetPixel(x, y))) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// A big picture drawn only through its kept scaled copy is not held converted as well
// (the first frame of a scene makes every copy at once); one resampled frame after frame
// (a camera zooming) stays converted; and either way the frame is the one a fresh
// backend draws.
TEST(SoftwareRenderBackend, BigPicturesDrawnFromKeptCopiesAreNotHeldTwice) {
    auto big = std::make_shared<Image>(600, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) big->SetPixel(x, y, {x / 600.0f, y / 600.0f, 0.5f, (x + y) % 7 == 0 ? 0.5f : 1.0f});
    big->MarkChanged();
    auto draw = [&](RenderBackend& b, float scale) {
        b.BeginFrame();
        b.Clear({0, 0, 0, 1});
        b.DrawImage(big, {}, {5, 5}, {5 + 600 * scale, 5}, {5, 5 + 600 * scale}, Color::White());
        b.EndFrame();
    };
    auto sameAsFresh = [&](SoftwareRenderBackend& b, float scale) {
        Surface fresh;
        SoftwareRenderBackend f(fresh.s);
        draw(f, scale);
        const Image got = b.ReadPixels(), want = f.ReadPixels();
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!(got.GetPixel(x, y) == want.GetPixel(x, y))) ++differing;
        return differing == 0;
    };
    Surface kept;
    SoftwareRenderBackend b(kept.s);
    // A size seen once is drawn straight from the image; held for a second frame, it is
    // kept; from then on drawn from the copy, the converted image goes.
    draw(b, 0.2f);
    EXPECT_EQ(b.cacheStats().resampled, 0u) << "a size seen once is not kept yet";
    EXPECT_TRUE(sameAsFresh(b, 0.2f));
    draw(b, 0.2f);
    EXPECT_EQ(b.cacheStats().resampled, 1u);
    draw(b, 0.2f);
    draw(b, 0.2f);
    EXPECT_EQ(b.cacheStats().images, 0u) << "only the copy is kept";
    EXPECT_EQ(b.cacheStats().resamplesThisFrame, 0);
    EXPECT_TRUE(sameAsFresh(b, 0.2f));
    for (float scale : {0.21f, 0.22f, 0.23f}) {
        draw(b, scale);
        EXPECT_TRUE(sameAsFresh(b, scale)) << scale;
    }
    EXPECT_EQ(b.cacheStats().images, 1u) << "resampled every frame: kept converted";
    draw(b, 1.0f);
    EXPECT_EQ(b.cacheStats().images, 1u) << "drawn 1:1 straight from its converted pixels";
    EXPECT_TRUE(sameAsFresh(b, 1.0f));
}

// A scaled picture whose size does not hold (the first frame it is seen, a camera zooming)
// is drawn straight from the image, only where it shows, with the very pixels its kept
// copy gives once the size holds: nothing jumps when a zoom comes to rest.
TEST(SoftwareRenderBackend, AScaledDrawGivesTheSamePixelsStraightAndFromItsCopy) {
    struct Case {
        const char* what;
        RectF src;              // texels of the 40 x 30 sprite; empty: all of it
        Vector2 tl, tr, bl;     // where it lands
    };
    const Case cases[] = {
        {"enlarged", {}, {10.3f, 20.6f}, {102.3f, 20.6f}, {10.3f, 89.6f}},
        {"shrunk", {}, {30, 40}, {54, 40}, {30, 58}},
        {"mirrored across", {}, {120, 30}, {20, 30}, {120, 105}},
        {"upside down over the bottom edge", {}, {15, kH + 20.0f}, {95, kH + 20.0f}, {15, kH - 40.0f}},
        {"a small part stretched far", {4, 2, 12, 10}, {-30, -20}, {kW + 30.0f, -20}, {-30, kH + 20.0f}},
        {"a part, mirrored both ways", {6, 3, 30, 24}, {140, 190}, {8, 190}, {140, 12}},
    };
    const ImagePtr backdrop = Backdrop(), sprite = RunsSprite();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface surface;
        SoftwareRenderBackend b(surface.s);
        auto frame = [&]() {
            b.BeginFrame();
            DrawOneToOne(b, backdrop, 0, 0, false, false, Color::White());
            b.DrawImage(sprite, c.src, c.tl, c.tr, c.bl, Color::White());
            const int resamples = b.cacheStats().resamplesThisFrame;
            b.EndFrame();
            return resamples;
        };
        EXPECT_EQ(frame(), 0) << "seen once: drawn straight";
        const Image straight = b.ReadPixels();
        // Kept on the second frame, or a little later when part of it is off screen.
        int copied = 0;
        for (int i = 0; i < 4 && copied == 0; ++i) copied = frame();
        EXPECT_EQ(copied, 1) << "held still: kept";
        EXPECT_EQ(frame(), 0);
        const Image kept = b.ReadPixels();
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!(straight.GetPixel(x, y) == kept.GetPixel(x, y))) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// While a camera zooms, no picture is resampled whole; one mostly off screen (a long
// ground block) is kept only once it has held still long enough to pay for its copy.
TEST(SoftwareRenderBackend, AZoomResamplesOnlyWhatShowsAndKeepsBigCopiesOnlyOnceItRests) {
    auto wide = std::make_shared<Image>(kW * 6, 60);
    wide->Fill({0.2f, 0.7f, 0.3f, 1});
    Surface surface;
    SoftwareRenderBackend b(surface.s);
    auto frame = [&](float scale) {
        b.BeginFrame();
        b.Clear({0, 0, 0, 1});
        const float w = static_cast<float>(wide->width()) * scale, h = 60 * scale;
        b.DrawImage(wide, {}, {-w / 2, 100}, {w / 2, 100}, {-w / 2, 100 + h}, Color::White());
        const int resamples = b.cacheStats().resamplesThisFrame;
        b.EndFrame();
        return resamples;
    };
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frame(0.9f + 0.002f * static_cast<float>(i)), 0) << "zooming, frame " << i;
    int keptAfter = 0;
    for (int i = 1; i <= 20 && keptAfter == 0; ++i)
        if (frame(0.96f) == 1) keptAfter = i;
    EXPECT_GT(keptAfter, 2) << "six screens wide: not copied on the second frame of rest";
    EXPECT_LE(keptAfter, 17) << "but copied once at rest for a while";
    EXPECT_EQ(frame(0.96f), 0);
}

// A draw that turns whole rows opaque from edge to edge hides what was drawn under it
// (such bands start with it); one that leaves any pixel of a row showing through does
// not. Either way the frame is the exact composite of every draw.
TEST(SoftwareRenderBackend, OnlyWhatAnOpaqueDrawCoversIsLeftUndrawn) {
    struct Case {
        const char* what;
        int holeX;        // a clear column at this x of the cover, or -1
        int softX;        // a half transparent column, or -1
        int width;        // of the cover, from x = 0
        Color tint;
    };
    const Case cases[] = {
        {"opaque from edge to edge", -1, -1, kW, Color::White()},
        {"with a clear column", 70, -1, kW, Color::White()},
        {"with a soft column at the edge", -1, kW - 1, kW, Color::White()},
        {"a pixel narrower than the screen", -1, -1, kW - 1, Color::White()},
        {"faded by its tint", -1, -1, kW, {1, 1, 1, 0.8f}},
        {"coloured by an opaque tint", -1, -1, kW, {0.5f, 1, 0.25f, 1}},
    };
    const ImagePtr backdrop = Backdrop(), sprite = RunsSprite();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cover = std::make_shared<Image>(c.width, 90);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < c.width; ++x) {
                const float a = x == c.holeX ? 0.0f : x == c.softX ? 0.5f : 1.0f;
                cover->SetPixel(x, y, {0.9f, x / 200.0f, y / 100.0f, a});
            }
        cover->MarkChanged();
        Surface surface;
        SoftwareRenderBackend b(surface.s);
        b.BeginFrame();
        DrawOneToOne(b, backdrop, 0, 0, false, false, Color::White());
        DrawOneToOne(b, sprite, 60, 70, false, false, Color::White());
        DrawOneToOne(b, cover, 0, 60, false, false, c.tint);
        DrawOneToOne(b, sprite, 20, 100, true, false, Color::White());
        b.EndFrame();
        Reference want;
        want.Draw(*backdrop, 0, 0, false, false, Color::White());
        want.Draw(*sprite, 60, 70, false, false, Color::White());
        want.Draw(*cover, 0, 60, false, false, c.tint);
        want.Draw(*sprite, 20, 100, true, false, Color::White());
        std::string where;
        EXPECT_LE(want.Compare(b.ReadPixels(), where), 2.0f) << "worst at " << where;
    }
}
