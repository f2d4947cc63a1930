#pragma once
// The HUD's pause button: a click (press and release over it) raises TogglePause and
// plays the sound manager's click.
#include "platform/ui/Button.h"

namespace Engine {

class TouchPauseButton : public Button {
public:
    bool playClickSound = true;

    void OnPointerClick() override;
};

}  // namespace Engine
