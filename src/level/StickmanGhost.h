#pragma once
// "Show me": a translucent pair of stickmen playing the level's recorded solution
// (GhostTrace, assets/ghosts/<scene>.json) from the moment of it nearest to where the
// stickmen are now, so a stuck player sees the way on without being handed the whole
// level. The figures are drawings only (no body, no trigger): they never move the real
// stickmen or touch the level's state. They walk, run, jump and fall as the path goes
// (the rig's clips chosen from their speed), face as recorded, fade in over kFade, and
// fade out at the path's end or as soon as the player moves, jumps or swaps.
//
// Placed in LevelSystems ("Ghost", with the two figures "Blue" and "Red"); the pause
// menu's "SHOW ME" button plays it for a rewarded video (StickmanManager). A level
// without a recorded path has no ghost: Play says so and changes nothing.
#include <optional>
#include <string>

#include "level/GhostTrace.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class SkeletonAnimation;
}

class StickmanGhost : public Engine::Component {
public:
    Engine::Ref<Engine::SkeletonAnimation> figureBlue, figureRed;
    float alpha = 0.45f;  // the figures' opacity while shown

    static constexpr float kFade = 0.3f;       // seconds in and out
    static constexpr float kEndHold = 0.8f;    // seconds held at the path's end before it fades
    static constexpr float kMoveDeadZone = 0.1f;

    // Starts showing the way from the nearest moment (or from the start when
    // `fromStart`); false when the level has no readable path.
    bool Play(bool fromStart = false);
    void Stop();
    bool playing() const { return mPlaying; }
    // Seconds into the path shown now.
    float time() const { return mTime; }
    // Whether the scene's level has a path to show (read once, on first ask).
    bool HasTrace();

    void Awake() override;
    void Update() override;

private:
    const GhostTrace* Trace();
    void Pose(float seconds, float opacity);
    bool PlayerMoved() const;

    std::optional<GhostTrace> mTrace;
    bool mLoaded = false;
    bool mPlaying = false;
    bool mStopping = false;
    float mTime = 0.0f;
    float mStartTime = 0.0f;
    float mOpacity = 0.0f;
    float mEndHeld = 0.0f;
};
