/*
 * Fits up to three particle effects to the box of a collider, once, in Awake. SetSize stretches
 * the first effect over the whole box and passes the other two to a shared lambda, which scales
 * their lifetimes by the box's height and their emitters by its width.
 */
#include "objects/Fan.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"

void Fan::Awake() { SetSize(); }

void Fan::SetSize() {
    Engine::BoxCollider2D* column = boxCollider2D.Get();
    if (!column) return;  // a fan made in code without its column: nothing to fit
    Engine::Vector2 offset = column->offset, size = column->size;
    if (Engine::ParticleSystem* body = particleSystem1.Get()) {
        Engine::Vector3 p = body->transform().localPosition();
        body->transform().localPosition({offset.x, offset.y, p.z});
        body->startSize3D = true;
        body->startSizeX = size.x;
        body->startSizeY = size.y;
    }
    // A column 27 units high gives k = 27 / 13.5 = 2, so a lifetime range of 0.4 to 0.65 s becomes
    // 0.8 to 1.3 s.
    float k = size.y / kReferenceHeight;
    auto fitEmitter = [&](Engine::ParticleSystem* ps, float shortest, float longest) {
        if (!ps) return;
        ps->startLifetime = Engine::RandomRange(shortest * k, longest * k);
        // The lifetime is scaled for every emitter shape, but only a box is widened and centred.
        // It keeps its own y, so the height it emits from does not change.
        if (ps->shape != Engine::ParticleShape::Box) return;
        ps->shapeBoxSize.x = size.x;
        Engine::Vector3 p = ps->transform().localPosition();
        ps->transform().localPosition({offset.x, p.y, p.z});
    };
    fitEmitter(particleSystem2.Get(), 0.4f, 0.65f);
    fitEmitter(particleSystem3.Get(), 1.5f, 3.0f);
}

STICKDUO_COMPONENT(Fan) {
    type.Check("boxCollider2D",
               [](const Fan& f) {
                   const Engine::BoxCollider2D* c = f.boxCollider2D.Get();
                   if (!c) return std::string("required: name the air column's BoxCollider2D");
                   if (!(c->size.x > 0.0f && c->size.y > 0.0f)) return std::string("the air column has no size");
                   return std::string();
               })
        .Field(FIELD(boxCollider2D))
        .Field(FIELD(particleSystem1))
        .Field(FIELD(particleSystem2))
        .Field(FIELD(particleSystem3));
}
