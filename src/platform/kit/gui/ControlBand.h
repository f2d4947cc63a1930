#pragma once
// The band at the bottom of a level's screen that holds the touch controls: the stage is
// framed above it, so no button ever covers a stage object. On the band's own UI object
// (a RectTransform along the bottom edge of a screen-space canvas), it keeps the main
// camera's rect starting at the band's top edge, every frame (screens turn and windows
// resize), and gives the camera the whole screen back when it is disabled.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Engine {

class ControlBand : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The band's top edge as a share of the screen's height, 0 at the bottom (0 when the
    // band is not in a canvas).
    float TopShare() const;

private:
    void Apply();
    Ref<Canvas> mCanvas;  // the root canvas above the band, found once
    Ref<Camera> mCamera;  // the camera whose rect this band set last
};

}  // namespace Engine
