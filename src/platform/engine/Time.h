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
#include <cstdint>

namespace Engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale() { return sTimeScale; }
    static void timeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    static float time() { return static_cast<float>(sTime); }
    static double timeAsDouble() { return sTime; }
    static float unscaledTime() { return static_cast<float>(sUnscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(sRealtime); }
    static double realtimeSinceStartupAsDouble() { return sRealtime; }
    static float fixedDeltaTime() { return sFixedDeltaTime; }
    static void fixedDeltaTime(float step) { sFixedDeltaTime = step > 0.0f ? step : sFixedDeltaTime; }
    static float maximumDeltaTime() { return sMaximumDeltaTime; }
    static uint64_t frameCount() { return sFrameCount; }
    static bool inFixedTimeStep() { return sInFixedStep; }

private:
    friend class World;
    static void Reset();

    static inline float sDeltaTime = 0.0f;
    static inline float sUnscaledDeltaTime = 0.0f;
    static inline float sTimeScale = 1.0f;
    static inline double sTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline double sRealtime = 0.0;
    static inline float sFixedDeltaTime = 0.02f;
    static inline float sMaximumDeltaTime = 1.0f / 3.0f;
    static inline uint64_t sFrameCount = 0;
    static inline bool sInFixedStep = false;
};

}  // namespace Engine
