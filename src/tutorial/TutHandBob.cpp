/*
 * Awake stores the resting position and each Update sets the position afresh from it plus
 * OffsetAt, so no error builds up over frames.
 */
#include "tutorial/TutHandBob.h"

#include <cmath>
#include <numbers>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace Engine;

void TutHandBob::Awake() { mRest = transform().localPosition(); }

Vector2 TutHandBob::OffsetAt(float seconds) const {
    if (period <= 0.0f) return {};
    const float phase = std::fmod(seconds, period) / period;
    // With period 0.9, 0.225 s gives phase 0.25 and k 0.5; 0.45 s gives k 1, the full reach.
    const float k = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);  // 0 -> 1 -> 0, eased
    return {reach.x * k, reach.y * k};
}

void TutHandBob::Update() {
    // The remainder is taken in double, since a float loses fine steps as the running time grows.
    const Vector2 o = OffsetAt(static_cast<float>(std::fmod(Time::realtimeSinceStartupAsDouble(), period > 0.0f ? period : 1.0f)));
    transform().localPosition({mRest.x + o.x, mRest.y + o.y, mRest.z});
}

STICKDUO_COMPONENT(TutHandBob) { type.Field(FIELD(reach)).Field(FIELD(period)); }
