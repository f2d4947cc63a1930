/*
 * Answers the frame's delta from static state that World::Frame advances, and restores the
 * starting values whenever a World is constructed.
 */
#include "platform/engine/Time.h"

namespace Engine {

float Time::deltaTime() { return sInFixedStep ? sFixedDeltaTime : sDeltaTime; }
float Time::unscaledDeltaTime() { return sUnscaledDeltaTime; }

void Time::Reset() {
    sDeltaTime = 0.0f;
    sUnscaledDeltaTime = 0.0f;
    sTimeScale = 1.0f;
    sTime = 0.0;
    sUnscaledTime = 0.0;
    sRealtime = 0.0;
    sFixedDeltaTime = 0.02f;
    sFrameCount = 0;
    sInFixedStep = false;
}

}  // namespace Engine
