#pragma once
// Our own compositor on a 32-bit memory surface: what draws when there is no GPU
// (headless runs, tests, benchmarks, machines without acceleration).
//
// SDL's software renderer blends plain copies fast but is 8 to 20 times slower for
// tinted, scaled and rotated copies, which sprites need all the time. Here every image
// is kept premultiplied with the span of visible pixels of each row, so:
// - an unscaled, unrotated draw (the usual case: vector sprites are rasterised at the
//   reference density) blends only the visible spans, tint included;
// - a scaled draw is resampled once (bilinear, from a half-size chain when shrinking)
//   and the result kept while it is drawn every frame; a rotated one is kept too once
//   it stays the same for two frames, and is resampled on the fly while it changes;
// - triangles (lines, trails) are filled with interpolated texture and colour.
// Draws land on pixels whose centres are inside the shape; texels are sampled with
// clamping at the image's edges, so pieces of one picture drawn side by side join.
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

    struct CacheStats {
        size_t images = 0;      // converted images
        size_t resampled = 0;   // kept scaled or rotated copies
        size_t bytes = 0;       // memory of both
        int resamplesThisFrame = 0;
    };
    CacheStats cacheStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Engine
