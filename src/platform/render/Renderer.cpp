/*
 * Turns a world into one finished frame on the display's backend. Render resets the visible flags
 * of that world's drawables, then for each camera takes a culled, sorted list from
 * CollectForCamera and draws it in order, flagging what it drew. Overlays follow in a context
 * without a camera, and the frame is then presented or just closed. Collecting uses mItems as
 * scratch and caches each drawable's layer index on the drawable itself.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingLayers.h"

namespace Engine {

Renderer::Renderer(Display& display) : mDisplay(display) {}

int Renderer::AddOverlay(Overlay overlay, int order) {
    int id = mNextOverlayId++;
    mOverlays.push_back({id, order, std::move(overlay)});
    // Stable, so overlays of equal order keep drawing in the order they were added.
    std::stable_sort(mOverlays.begin(), mOverlays.end(), [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(mOverlays, [id](const OverlayEntry& e) { return e.id == id; });
}

// Only drawables whose bounds miss the view count as culled, not those rejected by world, layer
// mask or lack of bounds. The result is a separate copy, so a later call that reuses mItems leaves
// it intact.
std::vector<Drawable*> Renderer::CollectForCamera(World& world, const Camera& camera, int* culled) {
    SortingLayers& layers = SortingLayers::Default();
    const RectF view = camera.WorldView();
    mItems.clear();
    int skipped = 0;
    for (Drawable* d : Drawable::All()) {
        GameObject* go = d->gameObject();
        if (!go || go->world() != &world || !d->isActiveAndEnabled() || !d->drawnByCameras()) continue;
        // The & 31 keeps the shift within 32 bits: layer 3 tests value 8, and so would layer 35.
        if (((1u << (go->layer() & 31)) & static_cast<unsigned>(camera.cullingMask)) == 0) continue;
        RectF bounds;
        if (!d->WorldBounds(bounds)) continue;
        if (!bounds.Overlaps(view)) {
            ++skipped;
            continue;
        }
        // The layer name is looked up again only when it or the layer table's version has changed,
        // which spares a lookup per drawable and camera.
        if (d->mLayerVersion != layers.version() || d->mLayerName != d->sortingLayer) {
            d->mLayerIndex = layers.IndexOf(d->sortingLayer);
            d->mLayerName = d->sortingLayer;
            d->mLayerVersion = layers.version();
        }
        mItems.push_back({d, d->mLayerIndex, d->orderInLayer, d->transform().position().z, d->creationOrder()});
    }
    std::sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther (larger z) first
        return a.serial < b.serial;
    });
    if (culled) *culled = skipped;
    std::vector<Drawable*> out;
    out.reserve(mItems.size());
    for (const Item& i : mItems) out.push_back(i.drawable);
    return out;
}

void Renderer::Render(World& world) {
    mDisplay.BeginFrame();
    RenderBackend& backend = mDisplay.backend();
    mStats = {};
    for (Drawable* d : Drawable::All())
        if (d->gameObject() && d->gameObject()->world() == &world) d->mVisible = false;

    std::vector<Camera*> cameras = Camera::allCameras(&world);
    if (cameras.empty()) backend.Clear(Color::Black());
    for (size_t ci = 0; ci < cameras.size(); ++ci) {
        Camera& cam = *cameras[ci];
        cam.SetPixelSize(backend.width(), backend.height());
        int culled = 0;
        std::vector<Drawable*> list = CollectForCamera(world, cam, &culled);
        // A full-screen opaque background drawn first makes the clear redundant.
        bool covered = !list.empty() && list.front()->CoversOpaquely(cam.WorldView());
        // Unless covered, the first camera clears whatever its flags say, so nothing of the
        // previous frame shows through; a later one clears only with SolidColor, and that fills
        // the whole target.
        if ((cam.clearFlags == CameraClearFlags::SolidColor || ci == 0) && !covered) backend.Clear(cam.backgroundColor);
        DrawContext ctx(backend, &cam);
        for (Drawable* d : list) {
            ctx.worldShift(d->transform().DrawOffset());  // placed between the last two fixed steps
            d->Draw(ctx);
            d->mVisible = true;
        }
        ++mStats.cameras;
        mStats.drawn += static_cast<int>(list.size());
        mStats.culled += culled;
    }
    if (!mOverlays.empty()) {
        DrawContext overlay(backend, nullptr);
        auto copy = mOverlays;  // an overlay may add or remove overlays
        for (auto& o : copy) o.draw(overlay);
    }
    if (presentFrames) mDisplay.Present();
    else backend.EndFrame();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
    return mDisplay.SavePng(path, error);
}

}  // namespace Engine
