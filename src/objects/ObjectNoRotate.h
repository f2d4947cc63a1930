#pragma once
// Keeps its object upright whatever its parent does (a seat on a turning wheel, a basket
// under a swinging arm): every frame, after the parent has moved, its world rotation is
// set back to none. A stickman standing on it rides along by the character controller's
// own carrying (the support it stands on moves it), so the stickman stays where the level
// put it in the hierarchy and keeps its paths.
#include "platform/engine/Component.h"

class ObjectNoRotate : public Engine::Component {
public:
    void Start() override { LateUpdate(); }
    void LateUpdate() override;
    // Physics steps turn a parent body too: upright again after each.
    void FixedUpdate() override { LateUpdate(); }
};
