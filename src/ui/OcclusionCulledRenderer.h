#pragma once
// Marks an object for the scene's OcclusionCuller: its `renderers` are switched off
// together while none of them overlaps the camera's view, and on again when one does.
//
// When it awakes and a culler exists, it registers with it (unless `isStatic`); when
// that culler is enabled and already has its camera, the object is tested at once and
// hidden when it lies outside the view, so an object spawned off screen does not show
// for a frame. A static object is never culled: it is neither registered nor tested,
// and its renderers stay as the scene made them. When it is destroyed it leaves the
// culler; when it is destroyed alone (its object lives on) it shows what it hid.
//
// An empty `renderers` list is filled when it awakes by CacheRenderers(), as `scheme`
// says.
//
// Bounds: a renderer counts with its world bounds (Drawable::WorldBounds); one that has
// nothing to draw at the moment (a particle system without particles, a sprite faded
// out) counts as the point at its object's position, so it comes back when that point
// comes into view.
//
// MakeInvisible switches off the renderers that are on and remembers them; MakeVisible
// switches those back on. A renderer that other code switched off (a picked-up item's
// sprite) stays off.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/RectF.h"

namespace Engine {
class Camera;
class Drawable;
}  // namespace Engine

namespace Utilities::Components {

class OcclusionCuller;

// How CacheRenderers fills `renderers`.
enum class RendererCachingScheme {
    Self = 0,      // the object's own renderer
    Manual = 1,    // as set in data or code; never changed
    Children = 2,  // every renderer of the object and its children, inactive ones too
};

class OcclusionCulledRenderer : public Engine::Component {
public:
    // Level data.
    bool isStatic = false;
    std::vector<Engine::Ref<Engine::Drawable>> renderers;  // switched together
    RendererCachingScheme scheme = RendererCachingScheme::Self;

    // Switches back on the renderers MakeInvisible switched off (not those of objects
    // being destroyed).
    void MakeVisible();
    // Switches off every renderer that is on.
    void MakeInvisible();
    // Some renderer was drawn by some camera in the last rendered frame.
    bool IsVisible() const;
    // Some renderer overlaps `camera`'s visible world rectangle (edges touching count).
    bool InsideCamera(const Engine::Camera& camera) const;
    // Some renderer overlaps `view`, a visible world rectangle (world units, y up). An
    // orthographic camera's frustum is this rectangle: its side planes are its edges
    // and its near and far planes cut nothing in the plane of a 2D level.
    bool InSidePlanes(const Engine::RectF& view) const;
    // Fills `renderers` by `scheme`. Self without a renderer on the object logs a warning
    // and leaves the list; Children without any renderer leaves it too.
    void CacheRenderers();

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<OcclusionCuller> mCuller;  // the one it registered with
    std::vector<uint8_t> mSwitchedOff;     // per entry of `renderers`: turned off by MakeInvisible
};

}  // namespace Utilities::Components
