#pragma once
// Our own compositor on a 32-bit memory surface: what draws when there is no GPU
// (headless runs, tests, benchmarks, machines without acceleration).
//
// SDL's software renderer blends plain copies fast but is 8 to 20 times slower for
// tinted, scaled and rotated copies, which sprites need all the time. Here every image
// is kept premultiplied, each of its rows cut once into runs (opaque: copied; partly
// transparent: blended; wide transparent gaps: skipped), so:
// - an unscaled, unrotated draw (the usual case: vector sprites are rasterised at the
//   reference density) copies or blends run by run, tint included;
// - a scaled draw is resampled once (bilinear, from a half-size chain when shrinking)
//   and the result kept while it is drawn every frame (only the part drawn, when that is
//   a small part of the image stretched far); a rotated one is kept too once it stays
//   the same for two frames, and is resampled on the fly while it changes; a tint that
//   stays the same for two frames is applied once into a kept copy (not on small
//   pictures, where tinting while drawing is cheaper); a copy drawn in neither this frame
//   nor the last goes;
// - triangles (lines, trails) are filled span by span with interpolated texture (nearest
//   texel) and colour.
// Draws land on pixels whose centres are inside the shape; texels are sampled with
// clamping at the image's edges, so pieces of one picture drawn side by side join.
//
// Draws onto the surface are recorded and composited at EndFrame (or when the pixels
// are read, or the surface is replaced), in the order they were made, a band of rows at
// a time: the band stays in the core's cache while every draw that touches it is
// applied. So the surface holds the frame only after EndFrame() or ReadPixels(); the
// result is the same as drawing each call at once. At EndFrame a band whose draws are
// exactly those of the last frame's EndFrame keeps its pixels and is not drawn again.
#include <SDL.h>

#include <memory>

#include "platform/render/RenderBackend.h"

namespace Engine {

class SoftwareRenderBackend : public RenderBackend {
public:
    // Draws into `surface`, which must be SDL_PIXELFORMAT_ARGB8888 and outlive the backend.
    explicit SoftwareRenderBackend(SDL_Surface* surface);
    ~SoftwareRenderBackend() override;

    const char* name() const override { return "software"; }
    int width() const override;
    int height() const override;
    // After the surface was replaced (a window resized).
    void SetSurface(SDL_Surface* surface);

    void BeginFrame() override;
    void EndFrame() override;
    void SetClip(std::optional<RectF> clip) override;
    void Clear(Color color) override;
    void DrawImage(const ImagePtr& image, const RectF& src, Vector2 topLeft, Vector2 topRight, Vector2 bottomLeft,
                   Color tint) override;
    void DrawTriangles(const ImagePtr& image, const RenderVertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    Image ReadPixels() override;
    // The bands composited since BeginFrame (any band whose draws differ from the last
    // frame's, or every band drawn outside the end of a frame).
    Rows changedRows() const override;

    struct CacheStats {
        size_t images = 0;      // converted images
        size_t resampled = 0;   // kept copies: scaled, rotated, tinted, or a part scaled
        size_t bytes = 0;       // memory of both
        int resamplesThisFrame = 0;
    };
    CacheStats cacheStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Engine
