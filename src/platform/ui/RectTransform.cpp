/*
 * Works out a UI element's rectangle from its anchors, pivot and sizeDelta, and keeps the
 * Transform's local position in step with anchoredPosition. Sizes are computed on demand: rect()
 * climbs to the root and stores no result, so a changed anchor or size shows at the next call.
 * Positions are stored: Sync compares the local position with the one it last wrote, which tells
 * an outside move from a layout change. Reading anchoredPosition also syncs, so const methods can
 * move the object, and the position fields are mutable for that reason.
 */
#include "platform/ui/RectTransform.h"

#include "platform/anim/AnimationProperties.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace Engine {

// Looks only at the direct parent, so a plain object in between makes this element a root, laid
// out in an empty rectangle.
RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

RectF RectTransform::ParentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : RectF{};
}

// With a parent 800 wide, anchors 0.25 to 0.75 and sizeDelta -20, the width is 0.5 * 800 - 20 =
// 380. With equal anchors the parent's size drops out.
Vector2 RectTransform::SizeIn(const RectF& parentRect) const {
    Vector2 ps = parentRect.size();
    return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

// For a parent spanning -400 to 400, anchors 0 to 1 and pivot 0.25, the fraction is 0.25 and the
// point lies at -400 + 800 * 0.25 = -200.
Vector2 RectTransform::AnchorReference(const RectF& parentRect) const {
    Vector2 ps = parentRect.size();
    float fx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float fy = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parentRect.xMin + ps.x * fx, parentRect.yMin + ps.y * fy};
}

RectF RectTransform::rect() const {
    RectF parent;
    if (RectTransform* p = parentRectTransform()) {
        parent = p->rect();
    } else if (Canvas* c = GetComponent<Canvas>()) {
        // Must run before RectIn reads sizeDelta: at a root the parent rectangle is empty, so
        // sizeDelta alone gives the size.
        c->RefreshRoot();  // a screen canvas takes the screen's size in canvas units
    }
    return RectIn(parent);
}

RectF RectTransform::RectIn(const RectF& parentRect) const {
    Vector2 s = SizeIn(parentRect);
    // A width of 200 with pivot 0.25 spans -50 to 150, which keeps the pivot at 0.
    return {-pivot.x * s.x, -pivot.y * s.y, (1.0f - pivot.x) * s.x, (1.0f - pivot.y) * s.y};
}

void RectTransform::Sync(const RectF& parentRect) const {
    Transform& t = transform();
    Vector3 local = t.localPosition();
    Vector2 ref = AnchorReference(parentRect);
    // On the first sync a child keeps its anchoredPosition and has its local position overwritten,
    // while a root goes the other way.
    if (!mSynced) {
        // A root is placed by its Transform; anything inside a rectangle by its anchors.
        if (!HasRectParent()) mAnchored = {local.x - ref.x, local.y - ref.y};
        mSynced = true;
    } else if (local.x != mSyncedLocal.x || local.y != mSyncedLocal.y) {
        mAnchored = {local.x - ref.x, local.y - ref.y};  // moved by someone else
    }
    // After a change of anchors or parent size only the reference differs, so the object moves and
    // mAnchored stays.
    Vector2 want = ref + mAnchored;
    if (want.x != local.x || want.y != local.y) t.localPosition({want.x, want.y, local.z});
    mSyncedLocal = want;
}

void RectTransform::SyncHierarchy() const {
    if (RectTransform* p = parentRectTransform()) {
        // World points pass through the Transform of every ancestor, so the whole chain has to be
        // current, not just this element.
        p->SyncHierarchy();
        Sync(p->rect());
    } else {
        if (Canvas* c = GetComponent<Canvas>()) c->RefreshRoot();
        Sync({});
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Sync(ParentRect());
    return mAnchored;
}

void RectTransform::anchoredPosition(Vector2 position) {
    RectF parent = ParentRect();
    // Without this, the second Sync could mistake an earlier outside move for a new one and
    // overwrite the position just stored.
    Sync(parent);  // takes in any outside move first, so only this value changes
    mAnchored = position;
    Sync(parent);
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

void RectTransform::offsetMin(Vector2 value) {
    // The difference must be taken before sizeDelta changes, because offsetMin() depends on it.
    // With pivot 0.5, size 100 and position 0, moving the minimum from -50 to -30 gives size 80
    // and position 10, so the maximum stays at 50.
    Vector2 d = value - offsetMin();
    sizeDelta -= d;
    anchoredPosition(anchoredPosition() + Vector2{d.x * (1.0f - pivot.x), d.y * (1.0f - pivot.y)});
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta.x * (1.0f - pivot.x), a.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::offsetMax(Vector2 value) {
    Vector2 d = value - offsetMax();
    sizeDelta += d;
    // Shifting by the pivot's share holds the lower-left corner still while the size grows by d.
    anchoredPosition(anchoredPosition() + Vector2{d.x * pivot.x, d.y * pivot.y});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 ps = ParentRect().size();
    // SizeIn solved for sizeDelta: a size of 300 in a parent 800 wide with anchors 0 to 1 needs
    // -500.
    if (axis == Axis::Horizontal) sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    // Read while the old anchors still hold, so an outside move is measured from the right point
    // and the other axis keeps its value.
    Vector2 pos = anchoredPosition();
    if (!vertical) {
        anchorMin.x = anchorMax.x = anchor;
        sizeDelta.x = size;
        // Right edge, inset 10, size 40, pivot 0.5: the pivot goes to -10 - 20 = -30, so the
        // element spans -50 to -10 from the parent's right edge.
        pos.x = end ? -inset - size * (1.0f - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        sizeDelta.y = size;
        pos.y = end ? -inset - size * (1.0f - pivot.y) : inset + size * pivot.y;
    }
    anchoredPosition(pos);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Comes last, so the Transform is placed using the new anchors.
    anchoredPosition({0, 0});
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    RectF r = rect();
    corners[0] = {r.xMin, r.yMin, 0};
    corners[1] = {r.xMin, r.yMax, 0};
    corners[2] = {r.xMax, r.yMax, 0};
    corners[3] = {r.xMax, r.yMin, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    SyncHierarchy();
    GetLocalCorners(corners);
    const Transform& t = transform();
    for (int i = 0; i < 4; ++i) corners[i] = t.TransformPoint(corners[i]);
}

Vector3 RectTransform::WorldCenter() const {
    SyncHierarchy();
    Vector2 c = rect().center();
    return transform().TransformPoint({c.x, c.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    SyncHierarchy();
    // Testing in local space lets a plain axis-aligned check serve rotated and scaled elements; z
    // is ignored.
    Vector3 p = transform().InverseTransformPoint(world);
    return rect().Contains({p.x, p.y});
}

namespace {

void ReadStretch(RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
    float m[4] = {0, 0, 0, 0};  // left, bottom, right, top
    if (j.is_boolean()) {
        if (!j.get<bool>()) return;
    } else if (j.is_array() && j.size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            auto n = DataFile::Float(j[i], kMaxDataCoordinate);
            if (!n) ctx.Fail("expected [left, bottom, right, top] numbers within +-" + FormatLimit(kMaxDataCoordinate));
            m[i] = *n;
        }
    } else {
        ctx.Fail("expected true or margins [left, bottom, right, top], got " + JsonTypeName(j));
    }
    RectTransform* target = &rt;
    // After every field, so the pivot is known whatever order the keys come in.
    ctx.Defer([target, l = m[0], b = m[1], r = m[2], t = m[3]](LoadContext&) {
        target->anchorMin = {0, 0};
        target->anchorMax = {1, 1};
        // Margins [10, 20, 30, 40] with pivot 0.5 give sizeDelta (-40, -60) and x = 10 - 20 = -10,
        // so the edges sit 10 and 30 inside the parent's left and right.
        target->sizeDelta = {-(l + r), -(b + t)};
        target->anchoredPosition({l + target->sizeDelta.x * target->pivot.x, b + target->sizeDelta.y * target->pivot.y});
    });
}

}  // namespace

// "anchor" sets both anchors to one point; "stretch" fills the parent (true, or margins
// [left, bottom, right, top] in canvas units), replacing sizeDelta and anchoredPosition.
STICKDUO_COMPONENT(RectTransform) {
    type.Field(FIELD(anchorMin))
        .Field(FIELD(anchorMax))
        .Field(FIELD(pivot))
        .Field(FIELD(sizeDelta))
        .Custom("anchoredPosition",
                [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
                    // Goes through the setter because the value must also reach the Transform.
                    // Anchors read later do not alter it; the next sync moves the object instead.
                    Vector2 v;
                    FieldCodec<Vector2>::Read(j, v, ctx);
                    rt.anchoredPosition(v);
                })
        .Custom("anchor",
                [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
                    Vector2 v;
                    FieldCodec<Vector2>::Read(j, v, ctx);
                    rt.SetAnchor(v);
                })
        .Custom("stretch", &ReadStretch);
}

// Properties clips animate.
STICKDUO_REGISTRATIONS {
    AnimationProperties::Register(
        "RectTransform.anchoredPosition.x",
        [](GameObject* go) { auto* c = go->GetComponent<RectTransform>(); return c ? c->anchoredPosition().x : 0.0f; },
        [](GameObject* go, float x) {
            // Reads the other axis back first, so separate x and y curves can run on one object.
            if (auto* c = go->GetComponent<RectTransform>()) c->anchoredPosition({x, c->anchoredPosition().y});
        });
    AnimationProperties::Register(
        "RectTransform.anchoredPosition.y",
        [](GameObject* go) { auto* c = go->GetComponent<RectTransform>(); return c ? c->anchoredPosition().y : 0.0f; },
        [](GameObject* go, float y) {
            if (auto* c = go->GetComponent<RectTransform>()) c->anchoredPosition({c->anchoredPosition().x, y});
        });
}

}  // namespace Engine
