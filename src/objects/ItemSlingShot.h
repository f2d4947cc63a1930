#pragma once
// A slingshot: the kit's jump pad (JumpPad.h) with a rubber band between two posts. A
// collider entering the pad's trigger gets the pad's handling first (a stickman coming
// down on it is launched up at jumpForce); then, for a stickman, the band stretches down,
// snaps up, wobbles and comes to rest straight: eight poses of 0.02 s, twice (0.32 s).
//
// The band is the LineRenderer on this object, in its local space, at least five points:
// 0 and 4 at the posts, 1 to 3 moved by the animation to (-0.2, y1), (0, y2), (0.2, y1).
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/kit/bases/JumpPad.h"

namespace Engine {
class LineRenderer;
}

class ItemSlingShot : public Engine::JumpPad {
public:
    static constexpr float kStepSeconds = 0.02f;
    static constexpr int kPasses = 2;
    // (y1, y2) of each pose of one pass.
    static const std::vector<Engine::Vector2>& BandPoses();

    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    bool animating() const { return mAnimating; }

private:
    Engine::Routine IEBand();
    void SetBand(float y1, float y2);

    Engine::LineRenderer* lineRenderer = nullptr;
    bool mAnimating = false;
};
