#pragma once
// Position, rotation and scale of a game object, relative to its parent.
//
// World position goes through the whole parent chain (translate, rotate, scale);
// world rotation is the sum of the local rotations along the chain, as a 2D engine
// composes rotations (a parent flipped by a negative scale mirrors how a child looks,
// not its rotation value). Angles in degrees, counter-clockwise; positions in world
// units; z is kept for draw order and is added along the chain.
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine {

class GameObject;
class World;

class Transform {
public:
    explicit Transform(GameObject* owner) : mGameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return mGameObject; }

    Vector3 localPosition() const { return mLocalPosition; }
    void localPosition(Vector3 p);
    float localRotation() const { return mLocalRotation; }
    void localRotation(float degrees);
    Vector3 localScale() const { return mLocalScale; }
    void localScale(Vector3 s);

    Vector3 position() const;
    void position(Vector3 world);
    float rotation() const;
    void rotation(float worldDegrees);
    // Product of the scales along the chain.
    Vector3 lossyScale() const;

    // Local-to-world and world-to-local for points and directions (no translation).
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;

    Transform* parent() const { return mParent; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are
    // kept (as far as a 2D scale allows), else the local values are. A null parent
    // makes this a root. Refuses (and logs) a parent inside this transform's subtree.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // A child by name, or a path of names separated by '/' ("Arm/Hand"); nullptr when absent.
    Transform* Find(std::string_view path) const;

    // Bumped whenever the world pose of this transform changes (its own or a parent's
    // move); systems that mirror transforms (physics bodies) compare it.
    uint64_t poseVersion() const;

    // Drawing between fixed steps. The system that moves this transform in fixed steps
    // (physics) records the world displacement of the last step here; what draws the
    // transform, or follows it on screen, uses drawnPosition(): the pose minus the part
    // of that displacement that world time has not reached yet. Children are drawn with
    // their nearest recorded ancestor (what a body carries moves with it). Game logic
    // keeps using position().
    void stepMotion(Vector2 worldDisplacement);
    void ClearStepMotion() { mHasStepMotion = false; }
    // World units to add to this transform's world pose when drawing it this frame.
    Vector2 DrawOffset() const;
    Vector3 drawnPosition() const;

private:
    friend class Engine::World;  // detaches destroyed subtrees
    struct WorldPose {
        float a, b, c, d;  // 2x2 linear part: [a c; b d]
        float tx, ty, tz;
        float rotation;
        Vector3 scale;
    };
    const WorldPose& Cached() const;
    void MarkDirty();
    void DetachFromParent();

    GameObject* mGameObject;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    Vector3 mLocalPosition;
    float mLocalRotation = 0.0f;
    Vector3 mLocalScale = Vector3::One();
    mutable WorldPose mWorld{};
    mutable bool mDirty = true;
    mutable uint64_t mVersion = 1;
    Vector2 mStepMotion;
    bool mHasStepMotion = false;
};

}  // namespace Engine
