/*
 * Keeps a list of the player colliders standing in the trigger and turns entries, and the exit
 * that empties the list, into alpha fades on the cover shape. Awake finds the cover when level
 * data leaves it empty, and Fade swaps the running tween for a new one.
 */
#include "level/StickmanHiddenRoom.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {
const std::string kPlayerTag = "Player";
}  // namespace

void StickmanHiddenRoom::Awake() {
    if (!spriteShapeRenderer) spriteShapeRenderer = gameObject()->GetComponentInChildren<ShapeRenderer>(true);
}

void StickmanHiddenRoom::OnDisable() {
    // Exits are not delivered to a disabled component: whoever is inside enters afresh.
    mInside.clear();
}

void StickmanHiddenRoom::OnTriggerEnter2D(Collider2D& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    std::erase_if(mInside, [](const Ref<Collider2D>& c) { return !c; });
    // A collider is listed once, however often its entry is reported, so one exit is enough to
    // take it out.
    if (std::none_of(mInside.begin(), mInside.end(), [&](const Ref<Collider2D>& c) { return c.Get() == &other; }))
        mInside.emplace_back(&other);
    Fade(0.0f);
}

void StickmanHiddenRoom::OnTriggerExit2D(Collider2D& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    // Colliders destroyed while inside are dropped here as well; left in, they would keep the list
    // from becoming empty and the cover would stay faded out.
    std::erase_if(mInside, [&](const Ref<Collider2D>& c) { return !c || c.Get() == &other; });
    if (mInside.empty()) Fade(1.0f);
}

float StickmanHiddenRoom::alpha() const {
    const ShapeRenderer* cover = spriteShapeRenderer.Get();
    return cover ? cover->fillColor.a : 1.0f;
}

void StickmanHiddenRoom::Fade(float endAlpha) {
    // The old tween is stopped before the new one starts, so two fades never write different
    // alphas to one cover.
    tweener.Kill();
    ShapeRenderer* cover = spriteShapeRenderer.Get();
    if (!cover) return;
    const Color fill = cover->fillColor;
    const Color outline = cover->outlineColor;
    auto write = [cover, fill, outline](float a) {
        cover->fillColor = {fill.r, fill.g, fill.b, a};
        cover->outlineColor = {outline.r, outline.g, outline.b, a};
    };
    tweener = Tweens::To<float>(
                  cover, [cover] { return cover->fillColor.a; }, write, endAlpha, kFadeSeconds)
                  .OnComplete([cover, write, endAlpha] { write(endAlpha); });
}

STICKDUO_COMPONENT(StickmanHiddenRoom) { type.Field(FIELD(spriteShapeRenderer)); }
