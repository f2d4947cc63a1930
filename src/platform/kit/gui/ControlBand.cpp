#include "platform/kit/gui/ControlBand.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

float ControlBand::TopShare() const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return 0.0f;
    Canvas* canvas = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) canvas = c;
    if (!canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay) return 0.0f;
    const float screenHeight = canvas->screenSize().y;
    if (screenHeight <= 0.0f) return 0.0f;
    rect->SyncHierarchy();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);  // screen pixels, y up, for an overlay canvas
    float top = corners[0].y;
    for (const Vector3& c : corners) top = std::max(top, c.y);
    return std::clamp(top / screenHeight, 0.0f, 0.9f);
}

void ControlBand::Apply() {
    Camera* cam = Camera::main();
    if (Camera* before = mCamera.Get(); before && before != cam) before->rect.yMin = 0.0f;
    mCamera = Ref<Camera>(cam);
    if (cam) cam->rect.yMin = TopShare();
}

void ControlBand::Start() { Apply(); }

void ControlBand::Update() { Apply(); }

void ControlBand::OnDisable() {
    if (Camera* cam = mCamera.Get()) cam->rect.yMin = 0.0f;
    mCamera = Ref<Camera>();
}

STICKDUO_COMPONENT(ControlBand) {}

}  // namespace Engine
