/*
 * Turns a posed skeleton into sprite draws, or measures it, without changing it. Draw folds the
 * skeleton's own colour into the tint, cuts the slots into runs and passes each slot to DrawOne.
 * Both entry points take bone world transforms as they stand, so those must be updated beforehand.
 */
#include "platform/anim/skeleton/SkeletonDrawer.h"

namespace Engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawOne(DrawContext& ctx, const Slot& slot, const Affine2D& toTarget, Color tint, bool outline) {
    const SkeletonAttachment* a = slot.attachment();
    if (!a) return;
    const SpritePtr& sprite = outline ? a->outlineSprite() : a->sprite();
    if (!sprite) return;
    // Applied from right to left: placement on the bone, bone into skeleton space, then skeleton
    // into the target.
    Affine2D m = Affine2D::Compose(toTarget, Affine2D::Compose(slot.bone().world(), a->placement()));
    // An outline keeps its own colour; only the slot's and the caller's alpha fade it.
    Color c = outline ? Color{tint.r, tint.g, tint.b, tint.a * slot.color.a} : Multiply(tint, slot.color);
    if (c.a <= 0.0f) return;
    ctx.DrawSprite(*sprite, m, c);
}

}  // namespace

void SkeletonDrawer::Draw(DrawContext& ctx, const Skeleton& skeleton, const Affine2D& toTarget, Color tint) {
    tint = Multiply(tint, skeleton.color);
    if (tint.a <= 0.0f) return;
    const auto& slots = skeleton.slots();
    const size_t n = slots.size();
    for (size_t i = 0; i < n;) {
        const std::string& group = slots[i].data().outlineGroup;
        // An empty group name joins nothing, so groups "body", "body", "" give the runs [0, 2) and
        // [2, 3).
        size_t end = i + 1;
        if (!group.empty())
            while (end < n && slots[end].data().outlineGroup == group) ++end;
        if (!group.empty())
            for (size_t k = i; k < end; ++k)
                if (slots[k].attachment() && slots[k].attachment()->hasOutline()) DrawOne(ctx, slots[k], toTarget, tint, true);
        for (size_t k = i; k < end; ++k) DrawOne(ctx, slots[k], toTarget, tint, false);
        i = end;
    }
}

RectF SkeletonDrawer::Bounds(const Skeleton& skeleton) {
    RectF out = RectF::Empty();
    for (const Slot& s : skeleton.slots()) {
        const SkeletonAttachment* a = s.attachment();
        if (!a) continue;
        const RectF& r = a->localBounds();
        Affine2D m = Affine2D::Compose(s.bone().world(), a->placement());
        // All four corners are needed once a bone rotates: a unit square centred on the origin and
        // turned 45 degrees has two opposite corners at x = 0, which alone would give no width.
        out.Encapsulate(m.Apply({r.xMin, r.yMin}));
        out.Encapsulate(m.Apply({r.xMax, r.yMin}));
        out.Encapsulate(m.Apply({r.xMin, r.yMax}));
        out.Encapsulate(m.Apply({r.xMax, r.yMax}));
    }
    return out;
}

}  // namespace Engine
