#pragma once
// Tweens of a transform: position, scale and z rotation, and rotation shakes and punches.
// Each tween's target is the transform's game object, so it stops silently when the
// object is destroyed (Tweens::Kill(gameObject) finds it). Units: world units for Move,
// the parent's space for LocalMove, degrees (counter-clockwise) for rotations.
//
//   TransformTweens::LocalMoveY(imgGate, 0.0f, 0.7f).SetEase(Ease::OutBounce);
//   TransformTweens::LocalRotate(wheel, -855.0f, 4.0f, RotateMode::Add);  // two turns and more
//
// The per-axis moves read the other axes on every write, so an x tween and a y tween on
// one object run side by side (a key flying on a curve).
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

class Transform;

class TransformTweens {
public:
    // World position (z included), or one world axis.
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween MoveX(Transform& transform, float endX, float duration);
    static Tween MoveY(Transform& transform, float endY, float duration);
    // Local position (z included), or one local axis.
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& transform, float endX, float duration);
    static Tween LocalMoveY(Transform& transform, float endY, float duration);
    // Local scale: all three axes to `end`, to a vector, or one axis.
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween ScaleX(Transform& transform, float endX, float duration);
    static Tween ScaleY(Transform& transform, float endY, float duration);
    // World / local z rotation in degrees (see RotateMode; SetRelative turns by `angle`
    // from where it starts, as RotateMode::Add does, every full turn kept).
    static Tween Rotate(Transform& transform, float angle, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, float angle, float duration, RotateMode mode = RotateMode::Fast);

    // Shakes the local z rotation around the value it has when the shake starts and
    // ends exactly on it. `strength` degrees at most; round(vibrato × duration) swings
    // (at least 2), alternating in direction, each `randomness` (0..180) making the
    // swings' sizes vary by up to randomness / 180 of the strength; with `fadeOut` the
    // swings shrink to 0 by the end. Draws from Engine::Random when it starts (so a seeded
    // run repeats); restart loops replay the same swings. Linear by default (SetEase
    // changes how the swings are spread over the time).
    static Tween ShakeRotation(Transform& transform, float duration, float strength = 90.0f, float vibrato = 10.0f,
                               float randomness = 90.0f, bool fadeOut = true);
    // The same with a strength per axis: a 2D transform turns about z only, so x and y
    // are ignored.
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, float vibrato = 10.0f,
                               float randomness = 90.0f, bool fadeOut = true);
    // Punches the local z rotation by `punch` degrees and swings back to where it was:
    // round(vibrato × duration) swings (at least 2): out to the punch, then alternating
    // back and forth with amplitudes punch × elasticity × (1 - k / (swings - 1)) for
    // k = 1 .. swings - 2, then home. Elasticity 0 goes straight back. Linear by default.
    static Tween PunchRotation(Transform& transform, float punch, float duration, float vibrato = 10.0f,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform& transform, Vector3 punch, float duration, float vibrato = 10.0f,
                               float elasticity = 1.0f);
};

}  // namespace Engine
