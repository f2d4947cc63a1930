#pragma once
// What the drawing code draws through, in target pixels (origin at the top-left, y
// down). Two implementations: SdlRenderBackend (an SDL_Renderer, a GPU one in a window)
// and SoftwareRenderBackend (our own compositor on a memory surface, for headless runs
// and machines without a GPU). Both take straight-alpha images and blend "source over";
// textures and caches are theirs, keyed by Image::id() and dropped when the image is.
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Image.h"
#include "platform/render/RectF.h"

namespace Engine {

struct RenderVertex {
    Vector2 position;  // target pixels
    Vector2 uv;        // 0..1 across the whole image (clamped; split geometry to repeat)
    Color color;       // multiplies the texel (or is the colour without an image)
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual const char* name() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Frame brackets: a frame's draws go between them. EndFrame drops cache entries of
    // images that are gone.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}

    // A range of rows of the target, [top, bottom).
    struct Rows {
        int top = 0;
        int bottom = 0;
        bool empty() const { return bottom <= top; }
    };
    // After EndFrame: the rows whose pixels the frame changed; empty when it drew exactly
    // what the frame before it did, so there is nothing new to show. A backend that
    // cannot tell reports every row.
    virtual Rows changedRows() const { return {0, height()}; }

    // Restricts drawing to a pixel rectangle until reset with nullopt.
    virtual void SetClip(std::optional<RectF> clip) = 0;
    // Fills the whole target (ignoring the clip) with an opaque colour.
    virtual void Clear(Color color) = 0;

    // Draws the `src` rectangle of `image` (image pixels; empty = all of it) onto the
    // parallelogram whose corners are `topLeft`, `topRight` and `bottomLeft` (where
    // those corners of `src` land; swapping them flips), multiplied by `tint`.
    virtual void DrawImage(const ImagePtr& image, const RectF& src, Vector2 topLeft, Vector2 topRight, Vector2 bottomLeft,
                           Color tint) = 0;
    // Triangles given by index triples into `vertices`; `image` may be null for flat
    // colour.
    virtual void DrawTriangles(const ImagePtr& image, const RenderVertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;

    // The target as it is now (after the last frame: what was presented). Opaque.
    virtual Image ReadPixels() = 0;
};

}  // namespace Engine
