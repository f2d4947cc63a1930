#include "objects/HangingPlatform.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"

using namespace Engine;

void HangingPlatform::Start() {
    // A force, not an impulse: Box2D applies it over the next step and then clears it.
    if (Rigidbody2D* body = hangingPlatform.Get()) body->AddForce(Vector2(-ForceOnStart, ForceOnStart));
}

STICKDUO_COMPONENT(HangingPlatform) {
    type.Field(FIELD(hangingPlatform)).Field(FIELD(ForceOnStart)).Check([](HangingPlatform& p, LoadContext& ctx) {
        ctx.field = "hangingPlatform";
        if (!p.hangingPlatform) ctx.Fail("is required: the platform's rigid body");
        if (p.hangingPlatform->bodyType != RigidbodyType2D::Dynamic) ctx.Fail("must be a dynamic body to swing");
    });
}
