#pragma once
// Fits an orthographic camera to the device's screen so that the stage shows the same
// on every phone: Match() sets camera's orthographicSize (world units, half the visible
// height) from the screen's aspect, width / height in pixels:
//   aspect <= 0.5625 (9:16 or taller)   10.8 / (2 × aspect)   10.8 units stay visible across;
//   wider                               9.6                   19.2 units stay visible up and down.
// Both give 9.6 at exactly 9:16. Match() runs each time the component is enabled and
// whenever a scene control calls it; a screen that changes later is fitted at the next
// call.
//
// The screen is the UI system's screen (UISystem::Current, which the host keeps at the
// display's drawable size); without a UI system, the camera's own pixel size.
//
// The camera's size wins over its own fit rule: Match() sets the camera's fitMode to
// CameraFitMode::None, since the renderer otherwise recomputes orthographicSize from
// fitMode before every frame it draws. Without a camera, or with an empty screen,
// Match() does nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Utilities::Components {

class ResolutionFixer : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::Camera> camera;

    void Match();

    // The orthographic size Match() gives a screen of `aspect` (width / height, > 0).
    static float OrthographicSizeFor(float aspect);

    void OnEnable() override;
};

}  // namespace Utilities::Components
