#pragma once
// What a UI graphic draws with: the frame's DrawContext, the map from its canvas's
// world space to target pixels, the pixel density text is rasterised at, and the alpha
// of the canvas groups above the element being drawn.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/Affine2D.h"
#include "platform/render/DrawContext.h"

namespace Engine {

class UIDrawContext {
public:
    // `worldToPixel`: canvas world space to target pixels (y down); `pixelsPerUnit`:
    // target pixels per canvas unit at the canvas's own scale.
    UIDrawContext(DrawContext& ctx, const Affine2D& worldToPixel, float pixelsPerUnit)
        : mCtx(ctx), mWorldToPixel(worldToPixel), mPixelsPerUnit(pixelsPerUnit) {}

    DrawContext& draw() { return mCtx; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    // Product of the canvas groups' alpha over the element now drawn.
    float alpha = 1.0f;
    // The canvas's referencePixelsPerUnit (sizes sliced borders).
    float referencePixelsPerUnit = 100.0f;

    // The element's local space (canvas units, y up) to target pixels.
    Affine2D LocalToPixel(const Transform& t) const;

    // The `src` pixels of `image` (empty: all of it) over `localRect` (local units,
    // y up) mapped by `localToPixel`, multiplied by `tint`.
    void DrawQuad(const ImagePtr& image, const RectF& src, const RectF& localRect, const Affine2D& localToPixel, Color tint);
    // Triangles with local positions (mapped in place to pixels) and uvs over the image.
    void DrawTriangles(const ImagePtr& image, std::vector<RenderVertex>& vertices, const std::vector<int>& indices,
                       const Affine2D& localToPixel);

    int drawCalls = 0;

private:
    DrawContext& mCtx;
    Affine2D mWorldToPixel;
    float mPixelsPerUnit;
};

}  // namespace Engine
