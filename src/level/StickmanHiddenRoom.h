#pragma once
// A cover drawn over a secret room: it fades away while a stickman is inside the room's
// trigger area and comes back when the room is empty again.
//
// A collider tagged "Player" entering the trigger fades the cover to alpha 0; the last
// one leaving fades it back to 1 (with both stickmen in the room the first one out does
// not bring the cover back over the other). A fade stops the running one and tweens the
// alpha from where it is now to the end value in kFadeSeconds with the tween library's
// default ease; every step writes the cover's colours back with the red, green and blue
// they had when the fade began and the current alpha, and the end writes the end alpha.
// The outline (when the cover has one) takes the same alpha as the fill.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Collider2D;
class ShapeRenderer;
}  // namespace Engine

class StickmanHiddenRoom : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 1.0f;

    // Level data: the cover shape; empty: the ShapeRenderer on this object or its children.
    Engine::Ref<Engine::ShapeRenderer> spriteShapeRenderer;
    // State: the running fade.
    Engine::Tween tweener;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

    // Fades the cover's alpha to `alpha` (0..1) as described above.
    void Fade(float alpha);
    // The cover's alpha now (1 without a cover).
    float alpha() const;

private:
    std::vector<Engine::Ref<Engine::Collider2D>> mInside;  // "Player" colliders in the room
};
