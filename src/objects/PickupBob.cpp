/*
 * Update offsets the art child from the rest position and x scale that Awake stored, so the motion
 * is worked out afresh from the clock each frame and never accumulates.
 */
#include "objects/PickupBob.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

void PickupBob::Awake() {
    if (Engine::GameObject* go = art.Get()) {
        mRest = go->transform().localPosition();
        mRestScaleX = go->transform().localScale().x;
    }
    // Half a period per 1.5 units along the level.
    mPhase = transform().position().x / 3.0f * std::max(bobPeriod, spinPeriod);
}

void PickupBob::Update() {
    Engine::GameObject* go = art.Get();
    if (!go) return;
    const float t = Engine::Time::time() + mPhase;
    Engine::Transform& tr = go->transform();
    if (bobPeriod > 0.0f) {
        Engine::Vector3 p = mRest;
        p.y += bobHeight * std::sin(t / bobPeriod * Engine::Mathf::TwoPi);
        tr.localPosition(p);
    }
    if (spinPeriod > 0.0f) {
        // |cos| keeps the face the right way round; the narrow end is never a hairline.
        const float c = std::abs(std::cos(t / spinPeriod * Engine::Mathf::TwoPi));
        Engine::Vector3 s = tr.localScale();
        // The share runs from minSpinWidth at c = 0 to 1 at c = 1: with 0.15, c = 0.5 gives 0.575
        // of the rest scale.
        s.x = mRestScaleX * (minSpinWidth + (1.0f - minSpinWidth) * c);
        tr.localScale(s);
    }
}

STICKDUO_COMPONENT(PickupBob) {
    type.Field(FIELD(art))
        .Field(FIELD(bobHeight))
        .Field(FIELD(bobPeriod))
        .Field(FIELD(spinPeriod))
        .Field(FIELD(minSpinWidth));
}
