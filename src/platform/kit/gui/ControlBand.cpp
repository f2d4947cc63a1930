/*
 * Start looks up the canvas once, then Apply runs there and on each Update, measuring the band and
 * writing the result to the main camera's rect.yMin. The camera written last is remembered, so
 * that it can be reset when another becomes main or the band is disabled.
 */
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
    Canvas* canvas = mCanvas.Get();
    if (!rect || !canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay) return 0.0f;
    const float screenHeight = canvas->screenSize().y;
    if (screenHeight <= 0.0f) return 0.0f;
    // The UI's layout pass placed the band this frame: its corners need no sync here.
    Vector3 corners[4];
    rect->GetLocalCorners(corners);
    float top = -1e30f;
    for (const Vector3& c : corners) top = std::max(top, transform().TransformPoint(c).y);  // screen pixels, y up
    // A top edge at 216 of 1080 pixels gives 0.2. The upper limit leaves the camera at least a
    // tenth of the height.
    return std::clamp(top / screenHeight, 0.0f, 0.9f);
}

void ControlBand::Apply() {
    Camera* cam = Camera::main();
    if (Camera* before = mCamera.Get(); before && before != cam) before->rect.yMin = 0.0f;
    mCamera = Ref<Camera>(cam);
    if (cam) cam->rect.yMin = TopShare();
}

void ControlBand::Start() {
    // The walk goes on to the root, so the topmost canvas wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) mCanvas = c;
    Apply();
}

void ControlBand::Update() { Apply(); }

void ControlBand::OnDisable() {
    if (Camera* cam = mCamera.Get()) cam->rect.yMin = 0.0f;
    mCamera = Ref<Camera>();
}

STICKDUO_COMPONENT(ControlBand) {}

}  // namespace Engine
