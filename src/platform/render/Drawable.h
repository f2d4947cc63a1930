#pragma once
// The base of every component the Renderer draws (sprites, lines, trails, meshes,
// shapes, particles, world text). The Renderer finds them itself: a drawable draws
// while it is active and enabled, ordered by sorting layer, then orderInLayer, then z
// (larger z, farther from the camera, first), then creation order. One that another
// component draws in its own pass (a particle system a canvas draws through its
// UIParticleRenderer) is taken out of the cameras' passes with SetDrawnByCameras(false).
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RectF.h"

namespace Engine {

class Drawable : public Component {
public:
    Drawable();
    ~Drawable() override;

    std::string sortingLayer = "Default";  // a name from SortingLayers
    int orderInLayer = 0;                  // higher draws later (in front) within a layer

    // The world rectangle it covers now; false when it has nothing to draw. The
    // renderer skips drawables whose bounds miss the camera's view.
    virtual bool WorldBounds(RectF& out) const = 0;
    // Draws into the camera pass `ctx`.
    virtual void Draw(DrawContext& ctx) = 0;
    // True when drawing it paints every pixel of `view` opaquely (a full-screen
    // background), so the camera need not clear first.
    virtual bool CoversOpaquely(const RectF& /*view*/) const { return false; }

    // Whether the cameras draw it (true unless a component drawing it elsewhere said no;
    // not a data field).
    bool drawnByCameras() const { return mDrawnByCameras; }
    void SetDrawnByCameras(bool value) { mDrawnByCameras = value; }

    // Drawn by some camera in the last frame (not culled).
    bool isVisible() const { return mVisible; }
    // Increases with every drawable made: the last tie-break of the draw order.
    uint64_t creationOrder() const { return mCreationOrder; }

    // Every drawable alive, in creation order (the renderer filters by world and state).
    static const std::vector<Drawable*>& All();

private:
    friend class Renderer;
    uint64_t mCreationOrder;
    bool mVisible = false;
    bool mDrawnByCameras = true;
    int mLayerIndex = 0;
    unsigned mLayerVersion = 0;
    std::string mLayerName;
};

}  // namespace Engine
