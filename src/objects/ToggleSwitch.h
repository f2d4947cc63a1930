#pragma once
// A lever that drives a platform (the lever's rule: LeverSwitch). The frame it comes
// onto its on side it sends movingPlatform toward its end and plays soundFX at the
// switch; the frame it goes back, toward its start, with soundFX again. A lever the level
// places already on its on side sends its platform off in the first frame.
#include "objects/LeverSwitch.h"

namespace Engine {
class MovingPlatform;
}

class ToggleSwitch : public LeverSwitch {
public:
    // Level data.
    Engine::Ref<Engine::MovingPlatform> movingPlatform;  // may be empty

    // State.
    bool moveToEnd = false;  // on its on side: the platform was sent toward its end

protected:
    void LeverChanged(bool on) override;
};
