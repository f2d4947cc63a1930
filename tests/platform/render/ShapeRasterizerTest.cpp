/*
 * Tests path coverage, stroking and painting on canvases small enough to work the results out by
 * hand. A path is turned into one coverage value for each pixel, stored row by row from the top
 * and read as y * width + x. Painting then blends a colour or gradient into an image in proportion
 * to that coverage. The last test repeats the blend pixel by pixel and wants identical bytes, so a
 * change to the blending or its rounding has to be made there as well.
 */
#include "platform/render/ShapeRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/engine/Mathf.h"

using namespace Engine;

namespace {

// An entry is the covered part of one pixel, so the sum is the area of the path in pixels, as far
// as it lies on the canvas.
float Sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0f); }

}  // namespace

// Coverage is the exact area of each pixel inside the path.
TEST(ShapeRasterizer, CoverageIsThePixelAreaInside) {
    struct Case {
        const char* what;
        RectF rect;
        int x, y;
        float coverage;
    };
    // A rect ending at 6 leaves pixel 6 empty, as that pixel spans 6 to 7. Partial cover
    // multiplies across the two directions: half by half is 0.25. The thin rect runs from 3.2 to
    // 3.5 within pixel 3 and covers 0.3 of it.
    const Case cases[] = {
        {"inside a pixel-aligned rect", {2, 2, 6, 6}, 3, 3, 1.0f},
        {"outside it", {2, 2, 6, 6}, 6, 3, 0.0f},
        {"half a pixel over the left edge", {2.5f, 2, 6, 6}, 2, 3, 0.5f},
        {"a quarter pixel over the bottom edge", {2, 2, 6, 6.25f}, 3, 6, 0.25f},
        {"a quarter in both directions", {2.5f, 2.5f, 6, 6}, 2, 2, 0.25f},
        {"thinner than a pixel", {3.2f, 0, 3.5f, 8}, 3, 4, 0.3f},
    };
    for (const Case& c : cases) {
        VectorPath p;
        p.AddRect(c.rect.xMin, c.rect.yMin, c.rect.width(), c.rect.height());
        auto cov = ShapeRasterizer::Coverage(p, 8, 8);
        EXPECT_NEAR(cov[static_cast<size_t>(c.y * 8 + c.x)], c.coverage, 1e-4f) << c.what;
    }
}

TEST(ShapeRasterizer, CircleAreaAndSlantedEdgesAreExact) {
    VectorPath circle;
    circle.AddCircle({32, 32}, 20);
    // The area is pi * 20 * 20, about 1256.6, and the error allowed is 2 pixels.
    EXPECT_NEAR(Sum(ShapeRasterizer::Coverage(circle, 64, 64)), Mathf::Pi * 400.0f, 400.0f * 0.005f);
    // A triangle with a diagonal edge splits the pixels it crosses in half.
    VectorPath tri;
    tri.AddPolygon({{0, 0}, {8, 8}, {0, 8}});
    auto cov = ShapeRasterizer::Coverage(tri, 8, 8);
    // The triangle is half of the 8 by 8 square, so 32. Its edge y = x cuts pixel (3, 3) from
    // corner to corner, leaving half, while pixel (2, 5) lies wholly below it.
    EXPECT_NEAR(Sum(cov), 32.0f, 1e-3f);
    EXPECT_NEAR(cov[3 * 8 + 3], 0.5f, 1e-4f);
    EXPECT_NEAR(cov[5 * 8 + 2], 1.0f, 1e-4f);
}

TEST(ShapeRasterizer, SameWindingJoinsAndOppositeWindingCutsHoles) {
    VectorPath both;
    both.AddRect(0, 0, 6, 6);
    both.AddRect(3, 3, 6, 6);
    auto cov = ShapeRasterizer::Coverage(both, 10, 10);
    EXPECT_FLOAT_EQ(cov[4 * 10 + 4], 1.0f) << "the overlap is covered once";
    // The squares share 3 to 6 in both directions, 9 pixels that must count once, so the total is
    // 63.
    EXPECT_NEAR(Sum(cov), 36 + 36 - 9, 1e-3f);
    VectorPath ring;
    ring.AddRect(0, 0, 10, 10);
    // The order of the points matters: listed in the other direction, this square would join the
    // outer one and leave no hole.
    ring.AddPolygon({{3, 3}, {3, 7}, {7, 7}, {7, 3}});  // wound the other way
    cov = ShapeRasterizer::Coverage(ring, 10, 10);
    EXPECT_FLOAT_EQ(cov[5 * 10 + 5], 0.0f) << "the hole";
    EXPECT_FLOAT_EQ(cov[1 * 10 + 1], 1.0f);
}

TEST(ShapeRasterizer, PathsBeyondTheCanvasAreClipped) {
    VectorPath p;
    p.AddRect(-5, -5, 8, 20);  // covers columns 0..2 fully, past the left and top edges
    auto cov = ShapeRasterizer::Coverage(p, 6, 6);
    EXPECT_FLOAT_EQ(cov[0], 1.0f);
    EXPECT_FLOAT_EQ(cov[5 * 6 + 2], 1.0f);
    // The rect ends at -5 + 8 = 3, so column 3 is the first empty one.
    EXPECT_FLOAT_EQ(cov[5 * 6 + 3], 0.0f);
    VectorPath wide;
    wide.AddRect(2, 1, 100, 2);  // runs out on the right
    cov = ShapeRasterizer::Coverage(wide, 6, 6);
    // The rect covers rows 1 and 2 up to the last column, while row 0 above it stays empty.
    EXPECT_FLOAT_EQ(cov[1 * 6 + 5], 1.0f);
    EXPECT_FLOAT_EQ(cov[0 * 6 + 5], 0.0f);
}

TEST(ShapeRasterizer, StrokeCoversItsWidthWithRoundJoins) {
    // A horizontal stroke 4 px wide centred on y = 10 covers rows 8..11.
    VectorPath band = VectorPath::Stroke({{4, 10}, {28, 10}}, 4.0f, false, LineCap::Butt);
    auto cov = ShapeRasterizer::Coverage(band, 32, 20);
    for (int y : {8, 9, 10, 11}) EXPECT_FLOAT_EQ(cov[static_cast<size_t>(y * 32 + 16)], 1.0f) << "row " << y;
    EXPECT_FLOAT_EQ(cov[7 * 32 + 16], 0.0f);
    // Column 2 spans x 2 to 3, and the stroke starts at 4.
    EXPECT_FLOAT_EQ(cov[10 * 32 + 2], 0.0f) << "a butt end stops at the point";
    VectorPath round = VectorPath::Stroke({{4, 10}, {28, 10}}, 4.0f, false, LineCap::Round);
    // The pixel left of the end: the cap (radius 2 about x = 4) covers about 0.91 of it.
    EXPECT_NEAR(ShapeRasterizer::Coverage(round, 32, 20)[10 * 32 + 2], 0.91f, 0.03f) << "a round end reaches half the width out";
    // A right-angle bend leaves no notch at its outer corner.
    VectorPath bend = VectorPath::Stroke({{4, 4}, {16, 4}, {16, 16}}, 4.0f, false);
    // Pixel (16, 3) lies past the end of the horizontal piece and above the start of the vertical
    // one, so neither covers it. The round join at (16, 4) has radius 2 and the pixel's farthest
    // corner is about 1.41 away, so the join fills it.
    EXPECT_GT(ShapeRasterizer::Coverage(bend, 20, 20)[3 * 20 + 16], 0.99f);
}

TEST(ShapeRasterizer, FillPaintsSolidAndGradientColoursOver) {
    Image img(10, 10);
    img.Fill({0, 0, 1, 1});
    VectorPath p;
    p.AddRect(0, 0, 10, 10);
    ShapeRasterizer::Fill(img, p, Paint::Linear({0, 0}, {10, 0}, {{0, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}}}));
    EXPECT_GT(img.GetPixel(0, 5).r, 0.9f);
    EXPECT_GT(img.GetPixel(9, 5).g, 0.9f);
    Color mid = img.GetPixel(5, 5);
    // The gradient is read at pixel centres: column 5 is at 5.5 of 10, which gives 0.45 red and
    // 0.55 green.
    EXPECT_NEAR(mid.r, 0.45f, 0.03f);
    EXPECT_NEAR(mid.g, 0.55f, 0.03f);
    // Half-transparent white over it, and a half-covered edge pixel.
    Image glass(4, 1);
    glass.Fill({0, 0, 0, 1});
    VectorPath half;
    half.AddRect(0, 0, 2.5f, 1);
    ShapeRasterizer::Fill(glass, half, Paint::Solid({1, 1, 1, 1}), 0.5f);
    // Opacity multiplies coverage. Columns 0 and 1 are fully covered and get 0.5, column 2 is half
    // covered and gets 0.25, and column 3 gets nothing.
    EXPECT_NEAR(glass.GetPixel(0, 0).r, 0.5f, 0.01f);
    EXPECT_NEAR(glass.GetPixel(2, 0).r, 0.25f, 0.01f);
    EXPECT_NEAR(glass.GetPixel(3, 0).r, 0.0f, 0.01f);
    // Onto a transparent canvas the colour is kept and the alpha is the coverage.
    Image clear(4, 1);
    ShapeRasterizer::Fill(clear, half, Paint::Solid({1, 0, 0, 1}));
    EXPECT_NEAR(clear.GetPixel(2, 0).a, 0.5f, 0.01f);
    // Red stays at 1 beside an alpha of 0.5, since the image does not store colours multiplied by
    // their alpha.
    EXPECT_NEAR(clear.GetPixel(2, 0).r, 1.0f, 0.01f);
}

TEST(Paint, RadialGradientRunsFromTheCentreOut) {
    Paint p = Paint::Radial({0, 0}, 10, {{0, {1, 1, 1, 1}}, {1, {0, 0, 0, 1}}});
    EXPECT_FLOAT_EQ(p.At({0, 0}).r, 1.0f);
    // The distance 5 is half the radius, midway between white and black.
    EXPECT_NEAR(p.At({5, 0}).r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(p.At({0, 30}).r, 0.0f) << "the last stop continues";
}

// Fill's shortcuts (a whole pixel under an opaque paint, one colour a row for a gradient
// running straight down) give the very bytes of the blend done pixel by pixel.
TEST(ShapeRasterizer, FillIsThePerPixelBlendToTheByte) {
    struct Case {
        const char* what;
        Paint paint;
        float opacity;
    };
    const std::vector<GradientStop> stops = {{0, {0.9f, 0.2f, 0.1f, 1}}, {0.5f, {0.2f, 0.7f, 0.3f, 1}}, {1, {0.1f, 0.3f, 0.9f, 1}}};
    const Case cases[] = {
        {"opaque solid", Paint::Solid({0.3f, 0.6f, 0.9f, 1}), 1.0f},
        {"see-through solid", Paint::Solid({0.3f, 0.6f, 0.9f, 0.6f}), 1.0f},
        {"gradient straight down", Paint::Linear({3, 2}, {3, 30}, stops), 1.0f},
        {"gradient straight down, faded", Paint::Linear({3, 2}, {3, 30}, stops), 0.7f},
        {"slanted gradient", Paint::Linear({0, 0}, {30, 20}, stops), 1.0f},
        {"radial gradient", Paint::Radial({16, 16}, 14, stops), 1.0f},
    };
    VectorPath ellipse;
    // The fractional centre and radii give edge pixels many different partial coverages, while the
    // inside still has whole pixels for the shortcut.
    ellipse.AddEllipse({16.3f, 15.8f}, 13.2f, 11.7f);
    const std::vector<float> coverage = ShapeRasterizer::Coverage(ellipse, 32, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image got(32, 32);
        for (int y = 0; y < 32; ++y)  // half transparent on the left, clear on the right
            for (int x = 0; x < 16; ++x) got.SetPixel(x, y, {0.1f, 0.1f, 0.8f, 0.5f});
        // Both images start from the same bytes. Fill paints `got`, and the loop below paints
        // `want`.
        Image want = got;
        ShapeRasterizer::Fill(got, ellipse, c.paint, c.opacity);
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float cov = coverage[static_cast<size_t>(y) * 32 + x];
                // Such faint coverage must leave the pixel alone. On the clear half the blend
                // would otherwise write the paint's colour bytes while the alpha still rounds to
                // 0, and the bytes would differ.
                if (cov < 1.0f / 1024.0f) continue;
                const Color k = c.paint.At({x + 0.5f, y + 0.5f});
                uint8_t* px = want.data() + static_cast<size_t>(y) * want.pitch() + static_cast<size_t>(x) * 4;
                const float sa = std::clamp(k.a * cov * c.opacity, 0.0f, 1.0f), da = px[3] / 255.0f;
                // Source over with the colour kept apart from alpha. Half-opaque paint over a
                // half-opaque pixel gives oa 0.5 + 0.5 * 0.5 = 0.75 and keep 0.25, so the new
                // colour counts for two thirds of the mix.
                const float oa = sa + da * (1.0f - sa), keep = da * (1.0f - sa);
                // Also keeps the mix below from dividing by zero.
                if (oa <= 0.0f) continue;
                auto mix = [&](float s, uint8_t d) {
                    const float v = (std::clamp(s, 0.0f, 1.0f) * sa + d / 255.0f * keep) / oa;
                    // Adding 0.5 before the cast rounds to the nearest byte; the cast alone would
                    // cut down.
                    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                px[0] = mix(k.r, px[0]), px[1] = mix(k.g, px[1]), px[2] = mix(k.b, px[2]);
                px[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        // Compares row by row through the pitch, looking at just the 32 * 4 bytes of pixels in
        // each. The count is therefore of rows and not of pixels.
        for (int y = 0; y < 32; ++y)
            differing += std::memcmp(got.data() + static_cast<size_t>(y) * got.pitch(), want.data() + static_cast<size_t>(y) * want.pitch(), 32 * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows that differ";
    }
}
