/*
 * Collects the spikes among the direct children, works out the gap between their starts, then
 * launches the beats one after another. The launcher ends after the last start, while the beats
 * run on.
 */
#include "objects/SpikeTrap.h"

#include "objects/Spike.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

using namespace Engine;

void SpikeTrap::Awake() {
    mSpikes.clear();
    for (Transform* child : transform().children())
        if (Spike* spike = child->gameObject()->GetComponent<Spike>()) mSpikes.emplace_back(spike);
    mTrapDelay = trapCycleDuration;
    // With 4 spikes and a half cycle of 1 s the gap is 1 x 2 / 4 = 0.5 s, so starts fall at 0,
    // 0.5, 1 and 1.5 s. The empty test avoids dividing by zero.
    if (mode == TrapMode::Wave && !mSpikes.empty())
        mTrapDelay = trapCycleDuration * 2.0f / static_cast<float>(mSpikes.size());
}

void SpikeTrap::Start() {
    if (!mSpikes.empty()) StartCoroutine(IELaunch());
}

Routine SpikeTrap::IELaunch() {
    for (size_t i = 0; i < mSpikes.size(); ++i) {
        // The beat runs on the trap's object, so it stops with the row.
        if (Spike* spike = mSpikes[i].Get()) StartCoroutine(spike->StartTrap(respawnPoint, trapCycleDuration, height));
        if (i + 1 < mSpikes.size()) co_await WaitForSeconds(mTrapDelay);
    }
}

STICKDUO_ENUM(TrapMode, {"Wave", TrapMode::Wave}, {"ZigZag", TrapMode::ZigZag});

STICKDUO_COMPONENT(SpikeTrap) {
    type.Field(FIELD(respawnPoint)).Field(FIELD(mode)).Field(FIELD(trapCycleDuration)).Field(FIELD(height));
}
