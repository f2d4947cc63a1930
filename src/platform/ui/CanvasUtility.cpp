/*
 * Converts points between the stage, the viewport, canvas units and screen pixels, and turns
 * screen points into local points or anchored positions of UI elements. The camera conversions go
 * through the viewport and are plain arithmetic around the camera's target size. The element
 * conversions first find the root canvas, then sync the element's hierarchy before reading its
 * transform, because a stale layout would give a stale answer. Nothing here moves an element:
 * callers apply the returned position themselves.
 */
#include "platform/ui/CanvasUtility.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// The canvas a UI object belongs to: the root one (its world space is the tree's).
Canvas* RootCanvasOf(const RectTransform& rect) {
    // Overwritten at each canvas met on the way up, so the top-most one is left at the end; null
    // when there is none.
    Canvas* found = nullptr;
    for (const Transform* t = &rect.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace

Vector2 CanvasUtility::WorldToViewport(const Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x / static_cast<float>(camera.targetWidth()), s.y / static_cast<float>(camera.targetHeight())};
}

Vector3 CanvasUtility::ViewportToWorld(const Camera& camera, Vector2 viewport, float z) {
    Vector3 w = camera.ScreenToWorldPoint({viewport.x * static_cast<float>(camera.targetWidth()),
                                           viewport.y * static_cast<float>(camera.targetHeight()), 0.0f});
    return {w.x, w.y, z};
}

Vector2 CanvasUtility::ViewportToCanvas(Vector2 v, Vector2 size, Vector2 origin) {
    return {(v.x - origin.x) * size.x, (v.y - origin.y) * size.y};
}

Vector2 CanvasUtility::CanvasToViewport(Vector2 p, Vector2 size, Vector2 origin) {
    // On an axis of zero size every point maps to the origin fraction, which avoids a division by
    // zero.
    return {size.x != 0.0f ? p.x / size.x + origin.x : origin.x, size.y != 0.0f ? p.y / size.y + origin.y : origin.y};
}

Vector2 CanvasUtility::WorldToCanvas(const Camera& camera, Vector3 world, const RectTransform& canvasRect, Vector2 origin) {
    return ViewportToCanvas(WorldToViewport(camera, world), canvasRect.size(), origin);
}

Vector3 CanvasUtility::CanvasToWorld(const Camera& camera, Vector2 p, const RectTransform& canvasRect, Vector2 origin, float z) {
    return ViewportToWorld(camera, CanvasToViewport(p, canvasRect.size(), origin), z);
}

bool CanvasUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local,
                                                       const Camera* camera) {
    Canvas* canvas = RootCanvasOf(rect);
    if (!canvas) return false;
    rect.SyncHierarchy();
    const Transform& t = rect.transform();
    Vector2 x = t.TransformDirection({1, 0}), y = t.TransformDirection({0, 1});
    // The cross product of the two transformed axes nears zero when they collapse onto a line or a
    // point. Such a transform cannot be inverted, so the call fails and leaves `local` untouched.
    if (std::fabs(x.x * y.y - x.y * y.x) < 1e-12f) return false;
    Vector3 p = t.InverseTransformPoint(canvas->ScreenToCanvasWorld(screen, camera));
    local = {p.x, p.y};
    return true;
}

bool CanvasUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    // The order matters: `local` is only filled when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screen, local, camera) && rect.rect().Contains(local);
}

Vector2 CanvasUtility::ScreenPointOf(const RectTransform& rect, const Camera* camera) {
    Canvas* canvas = RootCanvasOf(rect);
    rect.SyncHierarchy();
    Vector3 w = rect.transform().position();
    // Without a canvas the pivot's world position is returned as if it were already in pixels.
    return canvas ? canvas->CanvasWorldToScreen(w, camera) : Vector2{w.x, w.y};
}

Vector2 CanvasUtility::AnchoredPositionAtScreenPoint(const RectTransform& element, Vector2 screen, const Camera* camera) {
    Canvas* canvas = RootCanvasOf(element);
    element.SyncHierarchy();
    Vector2 anchored = element.anchoredPosition();
    const Transform* parent = element.transform().parent();
    // With no canvas or no parent there is no space to measure the move in, so the element's
    // present position comes back unchanged.
    if (!canvas || !parent) return anchored;
    // Moving the pivot by d in the parent's space moves the anchored position by d.
    Vector3 want = parent->InverseTransformPoint(canvas->ScreenToCanvasWorld(screen, camera));
    Vector3 now = element.transform().localPosition();
    // If the pivot is at x 30 in the parent, the target at 50 and the anchored x is 10, the result
    // is 10 + 50 - 30 = 30. Working with the difference means the anchors need not be known.
    return {anchored.x + want.x - now.x, anchored.y + want.y - now.y};
}

Vector2 CanvasUtility::AnchoredPositionOverWorld(const RectTransform& element, const Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return AnchoredPositionAtScreenPoint(element, {s.x, s.y}, &camera);
}

}  // namespace Engine
