/*
 * Clamps each vibration request, keeps the latest one and a running count, and passes it to the
 * pad the current InputSystem names.
 */
#include "platform/input/Vibration.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"

namespace Engine {

namespace {
Vibration::Request gLast;
int gCount = 0;
}  // namespace

void Vibration::Vibrate(int durationMs, float strength) {
    gLast = {std::max(0, durationMs), std::clamp(strength, 0.0f, 1.0f), false};
    ++gCount;
    InputSystem* input = InputSystem::Current();
    SDL_GameController* pad = input ? input->LastGamepad() : nullptr;
    // Without a pad, or with no duration, the request stays recorded and counted with delivered
    // false.
    if (!pad || gLast.durationMs == 0) return;
    // Scales to 16 bits: strength 0.5 gives 32767.5, rounded to 32768.
    auto level = static_cast<Uint16>(std::lround(gLast.strength * 0xFFFF));
    gLast.delivered = SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(gLast.durationMs)) == 0;
}

const Vibration::Request& Vibration::lastRequest() { return gLast; }

int Vibration::requestCount() { return gCount; }

}  // namespace Engine
