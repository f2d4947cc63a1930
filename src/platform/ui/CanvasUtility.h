#pragma once
// Conversions between the stage and the UI, as the game's screens compute them.
//
// - viewport: 0..1 across the screen the camera draws on, (0, 0) at the bottom-left (the
//   camera's own view may be only part of it: Camera::rect);
// - canvas point: canvas units in a rectangle of size (W, H) measured from a reference
//   point of it given as a fraction `origin` ((0.5, 0.5) the centre, (0.5, 1) the top
//   centre): viewport (vx, vy) -> ((vx - ox) W, (vy - oy) H);
// - screen: pixels, (0, 0) at the bottom-left;
// - anchored position: where an element's pivot must be, as its anchoredPosition, to
//   sit over a point.
// A point from the world goes world -> viewport (through the stage camera) -> canvas
// point; the reverse gives the world point (at `z`) under a canvas point.
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine {

class Camera;
class RectTransform;

class CanvasUtility {
public:
    static Vector2 WorldToViewport(const Camera& camera, Vector3 world);
    static Vector3 ViewportToWorld(const Camera& camera, Vector2 viewport, float z = 0.0f);

    static Vector2 ViewportToCanvas(Vector2 viewport, Vector2 canvasSize, Vector2 origin = {0.5f, 0.5f});
    static Vector2 CanvasToViewport(Vector2 canvasPoint, Vector2 canvasSize, Vector2 origin = {0.5f, 0.5f});

    // Through a canvas rectangle's size (e.g. the HUD's rect).
    static Vector2 WorldToCanvas(const Camera& camera, Vector3 world, const RectTransform& canvasRect,
                                 Vector2 origin = {0.5f, 0.5f});
    static Vector3 CanvasToWorld(const Camera& camera, Vector2 canvasPoint, const RectTransform& canvasRect,
                                 Vector2 origin = {0.5f, 0.5f}, float z = 0.0f);

    // A screen point in the local space of `rect` (canvas units, its pivot at 0, 0).
    // False when the rect's plane cannot be reached (a zero scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& local,
                                                   const Camera* camera = nullptr);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera = nullptr);
    // Screen point of a UI object's pivot.
    static Vector2 ScreenPointOf(const RectTransform& rect, const Camera* camera = nullptr);
    // The anchoredPosition that puts `element`'s pivot at a screen point, and at the
    // screen point of a stage position seen by `camera`.
    static Vector2 AnchoredPositionAtScreenPoint(const RectTransform& element, Vector2 screenPoint, const Camera* camera = nullptr);
    static Vector2 AnchoredPositionOverWorld(const RectTransform& element, const Camera& camera, Vector3 world);
};

}  // namespace Engine
