#pragma once
// An orthographic camera: it looks at its object's x, y (rotation is not applied),
// shows `orthographicSize` world units above and below its centre and as much to the
// sides as the screen's aspect gives.
//
// Coordinates:
// - world: units, y up;
// - viewport: 0..1 across the view, (0, 0) at the bottom-left;
// - screen: pixels of the drawable, (0, 0) at the bottom-left (as the engine's input and
//   UI use them); z of a converted point is its distance in front of the camera;
// - pixel: drawing coordinates, (0, 0) at the top-left, y down (WorldToPixel).
// The renderer sets the target's pixel size before it draws; until then it is the
// 1080 x 1920 reference, so conversions work in headless runs too.
//
// `rect` is the part of the target the view fills, as shares of the target from its
// bottom-left (0, 0, 1, 1: all of it; a level's control band takes the bottom). The
// aspect, pixelWidth and pixelHeight are the rect's; nothing the camera draws is clipped
// to it, so what lies outside is for the UI over it to cover.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/render/RectF.h"

namespace Engine {

class World;

enum class CameraFitMode {
    None,                // orthographicSize is what the game sets
    StageWidthOrHeight,  // stageWidth stays visible on screens as tall as stageWidth:stageHeight or taller, else stageHeight
};

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5.0f;  // half the visible height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraFitMode fitMode = CameraFitMode::None;
    float stageWidth = 10.8f;   // world units kept across on tall screens (fitMode)
    float stageHeight = 19.2f;  // world units kept up and down otherwise (fitMode)
    float depth = 0.0f;         // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int cullingMask = -1;       // bit per object layer drawn
    RectF rect{0.0f, 0.0f, 1.0f, 1.0f};  // set by code (the control band), not data

    // The active camera of the current world tagged "MainCamera", else the first
    // active camera; nullptr when there is none.
    static Camera* main();
    // Active and enabled cameras of `world` (the current one when null), by depth.
    static std::vector<Camera*> allCameras(const World* world = nullptr);

    // The orthographic size that keeps `stageWidth` visible when width / height <=
    // stageWidth / stageHeight, else `stageHeight` (both agree at that aspect).
    static float StageOrthographicSize(float aspect, float stageWidth = 10.8f, float stageHeight = 19.2f);
    // Applies fitMode to orthographicSize for the current pixel size.
    void ApplyFit();

    // The view's size in pixels (the rect's part of the target).
    int pixelWidth() const;
    int pixelHeight() const;
    // The target's (drawable's) size; applies fitMode.
    void SetPixelSize(int width, int height);
    int targetWidth() const { return mPixelWidth; }
    int targetHeight() const { return mPixelHeight; }
    float aspect() const;
    // The view in target pixels, (0, 0) at the top-left.
    RectF pixelRect() const;
    float pixelsPerUnit() const;

    RectF WorldView() const;  // the visible world rectangle
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector2 WorldToPixel(Vector2 world) const;
    Vector2 PixelToWorld(Vector2 pixel) const;

private:
    int mPixelWidth = 1080;
    int mPixelHeight = 1920;
};

}  // namespace Engine
