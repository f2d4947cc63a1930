#pragma once
// The render phase of the frame: for each active camera of the world (by depth) it
// clears to the camera's background, gathers every active and enabled Drawable of the
// world on a layer the camera shows (leaving out those drawnByCameras() refuses), drops those whose bounds miss the view, sorts the
// rest (sorting layer, orderInLayer, z far to near, creation order) and draws them, each
// where Transform::DrawOffset places it between fixed steps.
// Overlays (the UI) draw after the cameras, in pixel space. Then the frame is shown.
//
//   auto display = Display::Create(settings);
//   Renderer renderer(*display);
//   world.AddSystem(&renderer);   // remove it before the renderer goes
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/render/Display.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Image.h"

namespace Engine {

class Camera;
class Drawable;
class World;

class Renderer : public FrameSystem {
public:
    explicit Renderer(Display& display);

    void Render(World& world) override;

    Display& display() { return mDisplay; }

    // Writes the last frame as a PNG (creating folders). False with `error` set when it
    // cannot; before any frame it is whatever the target holds (black).
    bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
    // The last frame, read back.
    Image Screenshot() { return mDisplay.ReadPixels(); }

    // Drawn after every camera, in ascending order, with a context in target pixels.
    using Overlay = std::function<void(DrawContext&)>;
    int AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(int id);

    // Whether Render presents the frame to the window (on by default).
    bool presentFrames = true;

    struct FrameStats {
        int cameras = 0;
        int drawn = 0;   // draw calls of drawables, summed over cameras
        int culled = 0;  // skipped as outside a view
    };
    const FrameStats& lastFrame() const { return mStats; }

    // The drawables a camera would draw, in draw order (tests, tools).
    std::vector<Drawable*> CollectForCamera(World& world, const Camera& camera, int* culled = nullptr);

private:
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };

    Display& mDisplay;
    std::vector<OverlayEntry> mOverlays;
    int mNextOverlayId = 1;
    FrameStats mStats;
    struct Item {
        Drawable* drawable;
        int layer;
        int order;
        float z;
        uint64_t serial;
    };
    std::vector<Item> mItems;
};

}  // namespace Engine
