#pragma once
// A skeleton in the world: the stickman of a level. It plays its animations in Update
// (scaled game time, or real time with useUnscaledTime) and draws its attachments at
// its object's transform, one sprite per slot, sorted with the other drawables by
// sortingLayer and orderInLayer.
//
// Fields are read when the skeleton is built: at Awake, or on first use of skeleton()
// or state() (so code that adds the component can dress it at once), or by
// Initialize. After that, writing animationName plays that animation (looping when
// `loop`), and reading it gives the animation of track 0 now; flipX, timeScale and
// color take effect every frame.
#include <string>

#include "platform/anim/skeleton/SkeletonInstance.h"
#include "platform/engine/Color.h"
#include "platform/render/Drawable.h"

namespace Engine {

class SkeletonAnimation : public Drawable {
public:
    std::string skeletonData = "stickman";  // rig name in the skeleton library
    std::string initialSkinName = "0_1";    // "" = the rig's default skin
    std::string animationName = "idle";     // track 0; "" = none
    bool loop = true;
    float timeScale = 1.0f;
    bool useUnscaledTime = false;           // play on while the game is paused
    bool flipX = false;                     // face left
    Color color = Color::White();           // multiplies every slot

    // Null when the rig cannot be loaded (logged once).
    Skeleton* skeleton();
    AnimationState* state();
    // Builds the skeleton again from the fields (skin, setup pose, animation): a new
    // skeleton and state, so callbacks set on the old state are gone.
    void Initialize();

    // Where a bone is in the world now (the hand that holds a key); the object's
    // position for an unknown bone.
    Vector2 GetBoneWorldPosition(const std::string& bone);
    // Skeleton space to world space (the object's transform).
    Affine2D SkeletonToWorld() const;

    // Advances the animations by `seconds` of the component's time and poses the
    // skeleton, as Update does each frame.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;
    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    void EnsureBuilt();

    SkeletonInstance mInstance;
    bool mBuilt = false;
};

}  // namespace Engine
