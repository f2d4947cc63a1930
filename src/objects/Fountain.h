#pragma once
// Flowing water: every frame the texture of the object's MeshRenderer slides to
// offset = game time × scrollSpeed (texture units; 1 is a whole repeat), along x when
// horizontal, else along y (texture v runs up the quad, so a growing offset moves the
// picture down: water falling). Game time stops with the level's pause, and so does the water.
#include <string>

#include "platform/engine/Component.h"

namespace Engine {
class MeshRenderer;
}

class Fountain : public Engine::Component {
public:
    // Level data.
    float scrollSpeed = 0.5f;            // texture units per second
    std::string mainTex = "_MainTex";    // the texture property that scrolls
    bool horizontal = false;             // scroll along x instead of y

    void Awake() override;
    void Update() override;

    float offset() const { return mOffset; }

private:
    float mOffset = 0.0f;
    Engine::MeshRenderer* mRenderer = nullptr;
};
