/*
 * Keeps a lazily computed world pose for each node of a 2D hierarchy in which z is only an offset.
 * Local setters store their value and call MarkDirty, which flags the node and its descendants;
 * Cached rebuilds the pose on the next read, parents first. World-space setters convert into the
 * parent's space and go through the local ones, while SetParent writes the fields itself and marks
 * once at the end. A node's parent pointer and its parent's child list must change together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {
// Shared by all transforms, so two changes never get the same version, even on different objects.
uint64_t gPoseCounter = 1;
}  // namespace

void Transform::localPosition(Vector3 p) {
    mLocalPosition = p;
    MarkDirty();
}

void Transform::localRotation(float degrees) {
    mLocalRotation = degrees;
    MarkDirty();
}

void Transform::localScale(Vector3 s) {
    mLocalScale = s;
    MarkDirty();
}

// Stopping early is sound because Cached cleans the parent before the child: a clean node never
// sits under a dirty one. Code that clears mDirty by another route must keep that true.
void Transform::MarkDirty() {
    // A subtree that is already dirty has dirty descendants too: stop there.
    if (mDirty) {
        // A further change before the pose is read still needs a new version, or a comparison of
        // poseVersion would miss it.
        mVersion = ++gPoseCounter;
        return;
    }
    mDirty = true;
    mVersion = ++gPoseCounter;
    for (Transform* c : mChildren) c->MarkDirty();
}

uint64_t Transform::poseVersion() const { return mVersion; }

// Leaves the pose and its version alone; it shifts drawnPosition, not position().
void Transform::stepMotion(Vector2 worldDisplacement) {
    mStepMotion = worldDisplacement;
    mHasStepMotion = true;
}

// The nearest node with a recorded motion decides, and motions up the chain are not summed; a
// recorded zero therefore hides the parent's motion. With motion (4, 0) and alpha 0.25 the offset
// is (-3, 0), three units behind the current position; at alpha 1 it is zero.
Vector2 Transform::DrawOffset() const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t->mHasStepMotion) return t->mStepMotion * (Time::interpolationAlpha() - 1.0f);
    return {};
}

Vector3 Transform::drawnPosition() const {
    Vector3 p = position();
    Vector2 o = DrawOffset();
    return {p.x + o.x, p.y + o.y, p.z};
}

const Transform::WorldPose& Transform::Cached() const {
    if (!mDirty) return mWorld;
    float rad = mLocalRotation * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Local matrix = R * S.
    float la = cs * mLocalScale.x, lb = sn * mLocalScale.x;
    // (la, lb) is where the local x axis lands and (lc, ld) the y axis. Rotation 90 with scale (2,
    // 1) gives (0, 2) and (-1, 0).
    float lc = -sn * mLocalScale.y, ld = cs * mLocalScale.y;
    if (mParent) {
        const WorldPose& p = mParent->Cached();
        mWorld.a = p.a * la + p.c * lb;
        mWorld.b = p.b * la + p.d * lb;
        mWorld.c = p.a * lc + p.c * ld;
        mWorld.d = p.b * lc + p.d * ld;
        mWorld.tx = p.a * mLocalPosition.x + p.c * mLocalPosition.y + p.tx;
        mWorld.ty = p.b * mLocalPosition.x + p.d * mLocalPosition.y + p.ty;
        mWorld.tz = p.tz + mLocalPosition.z;
        mWorld.rotation = p.rotation + mLocalRotation;
        // Scales multiply per axis without regard to rotation, so this can differ from the matrix:
        // a child turned 90 degrees under a parent scaled (2, 1) reports (2, 1), though its own x
        // axis has world length 1.
        mWorld.scale = Vector3::Scale(p.scale, mLocalScale);
    } else {
        mWorld = {la, lb, lc, ld, mLocalPosition.x, mLocalPosition.y, mLocalPosition.z, mLocalRotation, mLocalScale};
    }
    mDirty = false;
    return mWorld;
}

Vector3 Transform::position() const {
    const WorldPose& w = Cached();
    return {w.tx, w.ty, w.tz};
}

void Transform::position(Vector3 world) {
    localPosition(mParent ? mParent->InverseTransformPoint(world) : world);
}

float Transform::rotation() const { return Cached().rotation; }

void Transform::rotation(float worldDegrees) {
    // Angles are subtracted without wrapping: world 90 under a parent at 30 stores 60.
    localRotation(mParent ? worldDegrees - mParent->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const { return Cached().scale; }

Vector3 Transform::TransformPoint(Vector3 p) const {
    const WorldPose& w = Cached();
    return {w.a * p.x + w.c * p.y + w.tx, w.b * p.x + w.d * p.y + w.ty, w.tz + p.z};
}

// Translation is left out but scale is not, so the length can change: under scale 2, (1, 0)
// becomes (2, 0).
Vector2 Transform::TransformDirection(Vector2 v) const {
    const WorldPose& w = Cached();
    return {w.a * v.x + w.c * v.y, w.b * v.x + w.d * v.y};
}

// Undoes TransformPoint by inverting the 2x2 part. For a node at (10, 0) with scale 2, det is 4
// and the point (14, 6) gives (2, 3).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    const WorldPose& w = Cached();
    float det = w.a * w.d - w.b * w.c;
    if (std::fabs(det) < 1e-12f) return {0, 0, p.z - w.tz};  // a zero scale collapses everything
    float x = p.x - w.tx, y = p.y - w.ty;
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det, p.z - w.tz};
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return mChildren[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!mParent) return 0;
    auto& s = mParent->mChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    // Removing first means the index counts positions among the other siblings: moving A to 2 in
    // A, B, C leaves B, C and inserts at the end. Larger values clamp there too. The pose does not
    // depend on sibling order, so nothing is marked dirty.
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

// A transform counts as its own child here, which also lets SetParent refuse parenting a node to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == other) return true;
    return false;
}

// Walks one segment at a time from this node. Empty segments are skipped, so "/A" is as relative
// as "A" and an empty path returns this node. Among children with equal names the first in sibling
// order wins, and ".." above a root gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            t = t->mParent;
            if (!t) return nullptr;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : t->mChildren)
            if (c->gameObject()->name() == part) { next = c; break; }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

// Does not mark the pose dirty; the caller has to, since the cached pose was built from the old
// parent.
void Transform::DetachFromParent() {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    mParent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == mParent) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Transform::SetParent: cannot parent a transform under its own child; the hierarchy is unchanged");
        return;
    }
    // World pose and scene are read before detaching, while the old parent chain still defines
    // them.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = mGameObject ? mGameObject->scene() : nullptr;
    DetachFromParent();
    if (!newParent && mGameObject) mGameObject->mScene = scene;  // a new root stays in its scene
    if (newParent) {
        mParent = newParent;
        newParent->mChildren.push_back(this);
    }
    if (worldPositionStays) {
        if (mParent) {
            mLocalPosition = mParent->InverseTransformPoint(worldPos);
            mLocalRotation = worldRot - mParent->rotation();
            Vector3 ps = mParent->lossyScale();
            // Under a parent axis scaled to nearly zero no local scale can restore the world one,
            // so the world value is stored unchanged instead of dividing by zero.
            auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            mLocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            mLocalPosition = worldPos;
            mLocalRotation = worldRot;
            mLocalScale = worldScale;
        }
    }
    mDirty = false;  // force MarkDirty to walk the subtree
    MarkDirty();
}

}  // namespace Engine
