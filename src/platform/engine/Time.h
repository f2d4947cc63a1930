#pragma once
// Frame time as the game sees it. The world advances it once per frame from the real
// time the host measured (a fixed step in headless runs), so nothing here reads a clock.
//
// - deltaTime: scaled seconds of this frame (Time::fixedDeltaTime inside FixedUpdate);
//   0 while the time scale is 0 (a paused level).
// - unscaledDeltaTime: real seconds of this frame, capped at maximumDeltaTime.
// - time / unscaledTime: scaled and unscaled seconds since the world started.
// - realtimeSinceStartup: real seconds since start, not capped (a phone coming back
//   from the background sees the whole time away).
// - fixedDeltaTime: the physics step, 0.02 s of scaled time.
// - interpolationAlpha: how far game time has gone from the last fixed step toward the
//   next, 0..1 (set after the frame's fixed steps). What the steps move is drawn that far
//   between where the last step found it and where it left it (Transform::drawnPosition),
//   so motion looks even whatever the frame rate.
//
// Owner: each World has its own TimeState, which starts at zero with a time scale of 1.
// Time is a facade on the current world's (World::Current()); reading it is one pointer
// read. With no world alive every reading is that of a world that never ran (zero
// times, scale 1, the default step) and the setters do nothing.
#include <cstdint>

namespace Engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    float interpolationAlpha = 1.0f;
};

class Time {
public:
    static float deltaTime() { return sState->inFixedStep ? sState->fixedDeltaTime : sState->deltaTime; }
    static float unscaledDeltaTime() { return sState->unscaledDeltaTime; }
    static float timeScale() { return sState->timeScale; }
    static void timeScale(float scale) {
        if (sState != &sNoWorld) sState->timeScale = scale < 0.0f ? 0.0f : scale;
    }
    static float time() { return static_cast<float>(sState->time); }
    static double timeAsDouble() { return sState->time; }
    static float unscaledTime() { return static_cast<float>(sState->unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(sState->realtime); }
    static double realtimeSinceStartupAsDouble() { return sState->realtime; }
    static float fixedDeltaTime() { return sState->fixedDeltaTime; }
    static void fixedDeltaTime(float step) {
        if (sState != &sNoWorld && step > 0.0f) sState->fixedDeltaTime = step;
    }
    static float maximumDeltaTime() { return sState->maximumDeltaTime; }
    static uint64_t frameCount() { return sState->frameCount; }
    static float interpolationAlpha() { return sState->interpolationAlpha; }
    static bool inFixedTimeStep() { return sState->inFixedStep; }

private:
    friend class World;
    // The world that becomes current points Time at its state; nullptr: no world.
    static void Use(TimeState* state) { sState = state ? state : &sNoWorld; }

    static inline TimeState sNoWorld{};
    static inline TimeState* sState = &sNoWorld;
};

}  // namespace Engine
