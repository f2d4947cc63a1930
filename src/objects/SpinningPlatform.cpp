/*
 * Turns the object with one endless linear tween set up at Start. The seats are gathered before
 * the tween exists, because its update callback walks that list to level them after each step.
 */
#include "objects/SpinningPlatform.h"

#include "objects/ObjectNoRotate.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

using namespace Engine;

void SpinningPlatform::Start() {
    // Gathered once, so a seat added under the platform later is not levelled by the turn.
    for (ObjectNoRotate* seat : gameObject()->GetComponentsInChildren<ObjectNoRotate>(true))
        mSeats.emplace_back(seat);
    Rotate();
}

void SpinningPlatform::Rotate() {
    // Written as a negated test so that NaN stops here too. At speed 0.25 a quarter turn takes 1 /
    // 0.25 = 4 s.
    if (!(speed > 0.0f)) return;
    // One quarter a loop, each loop adding another: the angle grows without a seam.
    mTurn = TransformTweens::Rotate(transform(), clockwise ? -90.0f : 90.0f, 1.0f / speed, RotateMode::Add)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental)
                .OnUpdate([this] {
                    for (const Ref<ObjectNoRotate>& seat : mSeats)
                        if (ObjectNoRotate* s = seat.Get()) s->LateUpdate();
                });
}

STICKDUO_COMPONENT(SpinningPlatform) {
    type.Field(FIELD(clockwise)).Field(FIELD(speed)).Check([](SpinningPlatform& p, LoadContext& ctx) {
        ctx.field = "speed";
        if (!(p.speed > 0.0f)) ctx.Fail("must be more than 0 quarter turns a second");
    });
}
