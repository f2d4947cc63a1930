/*
 * Derives the collider and both outlines from the one size field, once, at Awake. A later change
 * to the fields has no effect on the shapes until Awake runs again.
 */
#include "objects/StageBlock.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ShapeRenderer.h"

using Engine::Vector2;

namespace {

// A rectangle from (x0, y0) to (x1, y1) with its corners cut by r (an octagon when r > 0).
std::vector<Vector2> Box(float x0, float y0, float x1, float y1, float r) {
    // Cuts deeper than half the shorter side would cross. A 20 x 12 box asked for 8 gets 6.
    r = std::clamp(r, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    if (r <= 0.0f) return {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    return {{x0 + r, y1}, {x1 - r, y1}, {x1, y1 - r}, {x1, y0 + r}, {x1 - r, y0}, {x0 + r, y0}, {x0, y0 + r}, {x0, y1 - r}};
}

}  // namespace

void StageBlock::Awake() {
    // The floor of 0.01 keeps a zero or negative size from giving an empty or inverted box.
    const float w = std::max(size.x, 0.01f) * 0.5f;
    const float h = std::max(size.y, 0.01f) * 0.5f;
    if (auto* box = gameObject()->GetComponent<Engine::BoxCollider2D>()) {
        box->size = {w * 2.0f, h * 2.0f};
        box->offset = {0.0f, 0.0f};
    }
    if (auto* body = gameObject()->GetComponent<Engine::ShapeRenderer>()) body->points = Box(-w, -h, w, h, cornerRadius);
    if (Engine::Transform* top = transform().Find("Top")) {
        if (auto* strip = top->gameObject()->GetComponent<Engine::ShapeRenderer>()) {
            // The strip can't be higher than the block. For a height of 12 and a strip of 0.35, it
            // runs from y 5.65 to 6.
            const float t = std::clamp(topHeight, 0.0f, h * 2.0f);
            strip->enabled(t > 0.0f);
            strip->points = Box(-w, h - t, w, h, std::min(cornerRadius, t * 0.5f));
        }
    }
}

STICKDUO_COMPONENT(StageBlock) { type.Field(FIELD(size)) .Field(FIELD(topHeight)) .Field(FIELD(cornerRadius)); }
