#pragma once
// The rectangle of a UI element, on the same object as its Transform, in canvas units
// (y up). It is laid out in its parent's rectangle (the parent's RectTransform; a
// parent without one counts as an empty rectangle at its origin):
//
//   anchors      anchorMin / anchorMax, fractions of the parent's rectangle; equal
//                anchors pin a point, different ones stretch between two lines;
//   size         rect size = (anchorMax - anchorMin) × parent size + sizeDelta;
//   pivot        the fraction of its own rectangle that sits at the object's position
//                (scale and rotation of the Transform turn about it);
//   position     the pivot sits at anchoredPosition from the anchor reference point
//                (the point between the anchors taken at the pivot's fractions).
//
// The Transform's local position follows: localPosition.xy = parent rect min + parent
// size × lerp(anchorMin, anchorMax, pivot) + anchoredPosition (z is left alone), so
// local scale and rotation, world positions and Transform tweens all work on UI
// objects. A local position moved by other code (a tween, SetParent keeping the world
// position, a world position set directly) is taken back into anchoredPosition at the
// next sync; a change of anchors, pivot or the parent's size keeps anchoredPosition and
// moves the object. Syncs happen when anchoredPosition is read or set, when corners are
// asked for, and in the UI system's layout pass every frame.
//
// A RectTransform with no RectTransform above it (a canvas, or a world-space label's
// root) is placed by its Transform: its anchoredPosition is its local position.
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/RectF.h"

namespace Engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};  // canvas units added to the anchored span

    // Position of the pivot from the anchor reference point, canvas units.
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 position);
    // Lower-left and upper-right corners relative to the anchors (as the engine's
    // editors show them for stretched elements).
    Vector2 offsetMin() const;
    void offsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 value);

    // Its rectangle in its own local space: the pivot at (0, 0); canvas units.
    RectF rect() const;
    Vector2 size() const { return rect().size(); }
    // The rectangle it is laid out in: its parent's rect(), or an empty one at the origin.
    RectF ParentRect() const;
    // What rect() is inside a parent rectangle `parentRect` (the layout pass passes
    // rectangles down instead of walking up for each element).
    RectF RectIn(const RectF& parentRect) const;
    // The parent's RectTransform, or nullptr.
    RectTransform* parentRectTransform() const;

    // Sets sizeDelta so that the rect's size on `axis` is `size`, anchors unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the element to one edge of its parent at `inset` from it with `size` across
    // that axis (anchors move to that edge), as layout groups place their children.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Both anchors at one point of the parent.
    void SetAnchor(Vector2 point) { anchorMin = anchorMax = point; }
    // Stretches over the whole parent with no margin.
    void Stretch();

    // Corners in its own local space and in world space (world space of a screen
    // canvas is screen pixels, y up), in the order bottom-left, top-left, top-right,
    // bottom-right. Ancestors are synced first so the result is current.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world position of the rect's centre (not the pivot's).
    Vector3 WorldCenter() const;
    // Whether a world point, taken into local space, lies in the rect.
    bool ContainsWorldPoint(Vector3 world) const;

    // Brings the local position and anchoredPosition into step within `parentRect` (see
    // the header comment). The layout pass calls it parent first; SyncHierarchy does the
    // same for this element's chain.
    void Sync(const RectF& parentRect) const;
    void SyncHierarchy() const;

private:
    Vector2 AnchorReference(const RectF& parentRect) const;
    Vector2 SizeIn(const RectF& parentRect) const;
    bool HasRectParent() const { return parentRectTransform() != nullptr; }

    mutable Vector2 mAnchored;
    mutable Vector2 mSyncedLocal;
    mutable bool mSynced = false;
};

}  // namespace Engine
