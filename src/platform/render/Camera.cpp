/*
 * Finds the cameras of a world and converts points between world, viewport, screen and pixel
 * coordinates. Every camera is in one shared list from construction to destruction, and lookups
 * filter it by world and active state. World and viewport meet in WorldView, viewport and screen
 * in pixelRect, and the other conversions chain these two steps. SetPixelSize supplies the target
 * size they rest on and refits orthographicSize.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// Created on first use, so a camera built during static initialisation still finds the list. Its
// order is the order of construction.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

bool Usable(Camera* c, const World* world) {
    return c->isActiveAndEnabled() && c->gameObject() && c->gameObject()->world() == world;
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!Usable(c, World::Current())) continue;
        // A tagged camera wins wherever it stands in the list, so the first usable one is just
        // remembered until the loop ends.
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras(const World* world) {
    if (!world) world = World::Current();
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (Usable(c, world)) out.push_back(c);
    // Stable, so cameras of equal depth stay in construction order and their drawing order does
    // not flicker.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::StageOrthographicSize(float aspect, float w, float h) {
    if (aspect <= 0.0f || h <= 0.0f) return h * 0.5f;
    return aspect <= w / h ? w / (2.0f * aspect) : h * 0.5f;
}

void Camera::ApplyFit() {
    // The aspect depends on `rect` as well as the target size, so code that changes `rect` has to
    // call this itself to refit.
    if (fitMode == CameraFitMode::StageWidthOrHeight) orthographicSize = StageOrthographicSize(aspect(), stageWidth, stageHeight);
}

void Camera::SetPixelSize(int width, int height) {
    // At least 1, because UsableRect divides by both sizes.
    mPixelWidth = std::max(1, width);
    mPixelHeight = std::max(1, height);
    ApplyFit();
}

namespace {

// The rect kept inside the target and at least a pixel across, so sizes never reach 0.
RectF UsableRect(const RectF& r, int w, int h) {
    const float minX = 1.0f / static_cast<float>(w), minY = 1.0f / static_cast<float>(h);
    // std::clamp lets NaN through, so values that are not finite are first replaced by the
    // full-target edge.
    auto finite = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
    float x0 = std::clamp(finite(r.xMin, 0.0f), 0.0f, 1.0f - minX), y0 = std::clamp(finite(r.yMin, 0.0f), 0.0f, 1.0f - minY);
    // The far edge is clamped against the near one, so a reversed rect shrinks to one pixel
    // instead of getting a negative size.
    float x1 = std::clamp(finite(r.xMax, 1.0f), x0 + minX, 1.0f), y1 = std::clamp(finite(r.yMax, 1.0f), y0 + minY, 1.0f);
    return {x0, y0, x1, y1};
}

}  // namespace

RectF Camera::pixelRect() const {
    const RectF r = UsableRect(rect, mPixelWidth, mPixelHeight);
    const float w = static_cast<float>(mPixelWidth), h = static_cast<float>(mPixelHeight);
    // Flips y, as `rect` counts from the bottom and pixels from the top. On 1080 x 1920, a rect
    // from 0.25 to 1 upward becomes rows 0 to 1440, leaving the lowest 480 free.
    return {r.xMin * w, (1.0f - r.yMax) * h, r.xMax * w, (1.0f - r.yMin) * h};
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width()))); }

int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height()))); }

float Camera::aspect() const {
    const RectF p = pixelRect();
    return p.width() / p.height();
}

float Camera::pixelsPerUnit() const {
    return orthographicSize > 0.0f ? pixelRect().height() / (2.0f * orthographicSize) : 1.0f;
}

RectF Camera::WorldView() const {
    Vector3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

// The view's size is the divisor, so orthographicSize must not be 0.
Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    RectF v = WorldView();
    return {(p.x - v.xMin) / v.width(), (p.y - v.yMin) / v.height(), p.z - transform().position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    RectF v = WorldView();
    return {v.xMin + p.x * v.width(), v.yMin + p.y * v.height(), transform().position().z + p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    const RectF px = pixelRect();
    // The gap below the view, measured from the target's lower edge: 1920 - 1440 = 480 in the
    // example at pixelRect, so viewport y 0 lands on screen y 480 and 1 on 1920.
    const float bottom = static_cast<float>(mPixelHeight) - px.yMax;
    return {px.xMin + p.x * px.width(), bottom + p.y * px.height(), p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    const RectF px = pixelRect();
    const float bottom = static_cast<float>(mPixelHeight) - px.yMax;
    return {(p.x - px.xMin) / px.width(), (p.y - bottom) / px.height(), p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

// Screen and pixel coordinates differ just in the direction of y, so the flip uses the whole
// target's height, not the view's.
Vector2 Camera::WorldToPixel(Vector2 p) const {
    Vector3 s = WorldToScreenPoint(p);
    return {s.x, static_cast<float>(mPixelHeight) - s.y};
}

Vector2 Camera::PixelToWorld(Vector2 p) const {
    Vector3 w = ScreenToWorldPoint(Vector3{p.x, static_cast<float>(mPixelHeight) - p.y, 0.0f});
    return {w.x, w.y};
}

STICKDUO_ENUM(CameraFitMode, {"None", CameraFitMode::None}, {"StageWidthOrHeight", CameraFitMode::StageWidthOrHeight});

STICKDUO_ENUM(CameraClearFlags, {"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing});

STICKDUO_COMPONENT(Camera) {
    type.Field(FIELD(orthographicSize))
        .Field(FIELD(backgroundColor))
        .Field(FIELD(fitMode))
        .Field(FIELD(stageWidth))
        .Field(FIELD(stageHeight))
        .Field(FIELD(depth))
        .Field(FIELD(clearFlags))
        .Field(FIELD(cullingMask));
}

}  // namespace Engine
