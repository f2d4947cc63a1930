#pragma once
// The root of a UI tree: everything below it with a RectTransform is laid out, drawn
// and hit by pointers (see UISystem).
//
// Screen space overlay (the default): drawn after the cameras, over the whole screen.
// The canvas is the screen in canvas units: a screen of W x H pixels is W / s x H / s
// units, where the scale s comes from the scaler:
//   ConstantPixelSize      s = scaleFactor;
//   ScaleWithScreenSize    with the reference resolution (1080 x 1920, portrait) R:
//     MatchWidthOrHeight   s = 2 ^ lerp(log2(W / R.x), log2(H / R.y), matchWidthOrHeight)
//                          (0 keeps the reference width, 1 the reference height);
//     Expand (default)     s = min(W / R.x, H / R.y): the whole reference stays visible,
//                          the spare length goes to the longer side (a tall phone gets
//                          a taller canvas, a desktop window a wider one), the same rule
//                          as the stage camera's width-or-height fit;
//     Shrink               s = max(W / R.x, H / R.y).
// Its object's Transform is kept at the screen's centre in screen pixels (y up) and
// scaled by s, so world positions of UI objects are screen pixels. Use a root object.
//
// World space: the canvas is an object of the stage (labels on pickups): its
// RectTransform (sizeDelta, pivot) and Transform (position, scale, often 0.01) place it,
// and it draws in the camera pass like a sprite, sorted by sortingLayer and
// sortingOrder (as its orderInLayer).
//
// Draw order inside a canvas: parents before children, children and sibling
// components in order; later is on top. Overlay canvases draw by ascending
// sortingOrder (then creation order). A Canvas below another canvas is part of that
// one's tree.
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/render/Affine2D.h"
#include "platform/render/Drawable.h"

namespace Engine {

class Camera;
class Graphic;
class RectTransform;
class Selectable;
class World;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Drawable {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};  // pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  // 0..1, MatchWidthOrHeight only
    float scaleFactor = 1.0f;         // ConstantPixelSize only
    // Canvas units a sprite pixel takes at a sprite's 100 pixels a unit: an Image's
    // native size is its sprite's pixels × referencePixelsPerUnit / the sprite's ppu.
    float referencePixelsPerUnit = 100.0f;

    void Awake() override;

    // The scaler's s for a screen of `screenPixels`.
    float ComputeScaleFactor(Vector2 screenPixels) const;
    // Screen pixels the overlay covers: the UI system's screen (UISystem::Current), or
    // the reference resolution when there is none.
    Vector2 screenSize() const;
    // Pixels a canvas unit covers now (s for an overlay; from the camera for world space).
    float pixelsPerUnit() const { return mPixelsPerUnit; }

    // Its RectTransform (added when the object has none).
    RectTransform* rectTransform();
    // No other canvas above it.
    bool isRootCanvas() const;
    // Puts an overlay root's Transform and RectTransform on the screen (scale, centre,
    // size in canvas units); nothing for world space or a nested canvas.
    void RefreshRoot();

    // Root canvases of `world` that are active and enabled, in draw order (world space
    // ones first, then overlays by sortingOrder).
    static std::vector<Canvas*> RootCanvases(const World& world);

    // Lays out the tree: grid layouts place their children, every RectTransform syncs
    // parent first. Selectables met on the way are appended to `selectables`.
    void Layout(std::vector<Selectable*>* selectables = nullptr);
    // Draws an overlay canvas into a pixel-space context (the UI system's overlay).
    void DrawOverlay(DrawContext& ctx);
    // The top-most graphic under a screen point (pixels, y up) that blocks pointers:
    // raycastTarget on, active and enabled, inside no CanvasGroup that lets pointers
    // through. World space canvases use `camera` (the main camera when null).
    Graphic* Raycast(Vector2 screenPoint, const Camera* camera = nullptr);
    // The world point (the canvas's world space) under a screen point.
    Vector3 ScreenToCanvasWorld(Vector2 screenPoint, const Camera* camera = nullptr) const;
    // And back: the screen point (pixels, y up) of a point in the canvas's world space.
    Vector2 CanvasWorldToScreen(Vector3 world, const Camera* camera = nullptr) const;

    // Graphics drawn in the last pass of this canvas.
    int drawnLastFrame() const { return mDrawn; }

    // World space drawing through the camera pass.
    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    void DrawWith(DrawContext& ctx, const Affine2D& worldToPixel, float pixelsPerUnit);

    float mPixelsPerUnit = 1.0f;
    int mDrawn = 0;
};

}  // namespace Engine
