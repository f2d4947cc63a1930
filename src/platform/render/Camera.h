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
// The renderer sets the pixel size before it draws; until then it is the 1080 x 1920
// reference, so conversions work in headless runs too.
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

    int pixelWidth() const { return mPixelWidth; }
    int pixelHeight() const { return mPixelHeight; }
    // The drawable size; applies fitMode.
    void SetPixelSize(int width, int height);
    float aspect() const { return static_cast<float>(mPixelWidth) / static_cast<float>(mPixelHeight); }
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
