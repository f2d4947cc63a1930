#pragma once
// A polygon in its object's local space (world units) drawn with an anti-aliased fill
// and outline: spikes, ramps, water edges, beams' glow. It is rasterised for the
// camera's current density (pixels per unit, in steps of about 9 %) and rasterised
// again only when its points, colours, widths or that density change. A shape bigger
// than one picture may be (a long ground block close up) is rasterised in tiles of at
// most kMaxTileSide pixels a side, drawn side by side; one that would need more than
// kMaxRasterPixels in all is rasterised at a lower density and drawn scaled up, whole.
#include <cstdint>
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

    static constexpr int kMaxTileSide = 4096;
    static constexpr int64_t kMaxRasterPixels = int64_t{6144} * 6144;

    // A piece of the last rasterisation: its picture and the local rectangle it covers.
    struct Tile {
        ImagePtr image;
        RectF bounds;
    };
    const std::vector<Tile>& tiles() const { return mTiles; }
    // The first tile's picture (the only one of a shape that fits one), or null.
    ImagePtr image() const { return mTiles.empty() ? nullptr : mTiles.front().image; }
    float rasterDensity() const { return mImageScale; }  // pixels per local unit of the tiles

private:
    RectF LocalBounds() const;

    std::vector<Tile> mTiles;
    float mImageScale = 0.0f;  // pixels per local unit of the tiles
    std::vector<Vector2> mRasterPoints;
    bool mRasterClosed = true, mRasterFill = true;
    Color mRasterFillColor, mRasterOutlineColor;
    float mRasterOutline = -1.0f;
};

}  // namespace Engine
