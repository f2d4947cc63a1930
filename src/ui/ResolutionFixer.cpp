/*
 * Sets a camera's orthographic size from the screen's aspect on each enable or call, so that tall
 * screens keep the stage's width and wider ones its height.
 */
#include "ui/ResolutionFixer.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"

namespace Utilities::Components {

namespace {
constexpr float kTallestAspect = 0.5625f;  // 9:16
constexpr float kStageWidth = 10.8f;       // world units
constexpr float kWideOrthographicSize = 9.6f;
}  // namespace

// A 1080 x 2400 screen has aspect 0.45 and gets 10.8 / 0.9 = 12, so 24 units show vertically and
// 24 x 0.45 = 10.8 across.
float ResolutionFixer::OrthographicSizeFor(float aspect) {
    return aspect <= kTallestAspect ? kStageWidth / (2.0f * aspect) : kWideOrthographicSize;
}

void ResolutionFixer::OnEnable() { Match(); }

void ResolutionFixer::Match() {
    Engine::Camera* cam = camera.Get();
    if (!cam) return;
    Engine::Vector2 screen{static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
    if (const Engine::UISystem* ui = Engine::UISystem::Current()) screen = ui->screenSize();
    // Also keeps the division below from dividing by zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    cam->fitMode = Engine::CameraFitMode::None;
    cam->orthographicSize = OrthographicSizeFor(screen.x / screen.y);
}

STICKDUO_COMPONENT(ResolutionFixer) { type.Field(FIELD(camera)) .Method("Match", &ResolutionFixer::Match); }

}  // namespace Utilities::Components
