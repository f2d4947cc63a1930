#pragma once
// A polygon in its object's local space (world units) drawn with an anti-aliased fill
// and outline: spikes, ramps, water edges, beams' glow. It is rasterised for the
// camera's current density (pixels per unit, in steps of about 9 %) and rasterised
// again only when its points, colours, widths or that density change.
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Image.h"

namespace Engine {

class ShapeRenderer : public Drawable {
public:
    std::vector<Vector2> points;  // local space, world units
    bool closed = true;           // an open shape draws only its outline, as a polyline
    bool fill = true;
    Color fillColor = Color::White();
    float outlineWidth = 0.0f;    // world units; 0 = no outline
    Color outlineColor = Color::Black();

    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

    // The last rasterised picture (for tests), or null.
    const ImagePtr& image() const { return mImage; }

private:
    RectF LocalBounds() const;

    ImagePtr mImage;
    float mImageScale = 0.0f;  // pixels per local unit of mImage
    RectF mImageBounds;        // local rectangle mImage covers
    std::vector<Vector2> mRasterPoints;
    bool mRasterClosed = true, mRasterFill = true;
    Color mRasterFillColor, mRasterOutlineColor;
    float mRasterOutline = -1.0f;
};

}  // namespace Engine
