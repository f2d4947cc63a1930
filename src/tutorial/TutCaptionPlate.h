#pragma once
// The backing plate of a caption that tutorials clear and fill: `plate` (empty: the
// Image on this object, drawn under the Text when it comes first) is drawn only while
// the Text on this object has something to say, so a cleared caption leaves no empty
// box on screen.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class UIImage;
}

class TutCaptionPlate : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::UIImage> plate;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};
