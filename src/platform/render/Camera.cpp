#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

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
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::StageOrthographicSize(float aspect, float w, float h) {
    if (aspect <= 0.0f || h <= 0.0f) return h * 0.5f;
    return aspect <= w / h ? w / (2.0f * aspect) : h * 0.5f;
}

void Camera::ApplyFit() {
    if (fitMode == CameraFitMode::StageWidthOrHeight) orthographicSize = StageOrthographicSize(aspect(), stageWidth, stageHeight);
}

void Camera::SetPixelSize(int width, int height) {
    mPixelWidth = std::max(1, width);
    mPixelHeight = std::max(1, height);
    ApplyFit();
}

float Camera::pixelsPerUnit() const {
    return orthographicSize > 0.0f ? static_cast<float>(mPixelHeight) / (2.0f * orthographicSize) : 1.0f;
}

RectF Camera::WorldView() const {
    Vector3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    RectF v = WorldView();
    return {(p.x - v.xMin) / v.width(), (p.y - v.yMin) / v.height(), p.z - transform().position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    RectF v = WorldView();
    return {v.xMin + p.x * v.width(), v.yMin + p.y * v.height(), transform().position().z + p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    return {p.x * static_cast<float>(mPixelWidth), p.y * static_cast<float>(mPixelHeight), p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    return {p.x / static_cast<float>(mPixelWidth), p.y / static_cast<float>(mPixelHeight), p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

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
