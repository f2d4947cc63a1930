#pragma once
// A rope through `nodes` (points in this object's space): a bridge hung at both ends, a
// rope a platform hangs from, a vine. At Awake it lays its segments along the nodes as
// children "Segment 0", "Segment 1", ...: each a picture copied from the segment
// templates (in turn, or at random), and with EnablePhysics a dynamic body with a box
// collider on this object's layer, hinged to the one before. HangFirstSegment /
// HangLastSegment pin the rope's ends to the world (at the first and last node, moved by
// the connection anchors, in the segment's space); useBendLimit keeps neighbouring
// segments within bendLimit degrees of each other; BreakableJoints lets a joint go when
// it pulls harder than BreakForce newtons. A rope that already has its segments (level
// data written out with them) builds nothing.
//
// Segments: the templates' pictures are `segmentLength` long along the rope; neighbours
// overlap by overlapFactor of that. Where the rope's length is not a whole number of
// segments, OverflowMode decides: Round stretches or squeezes all of them evenly to the
// nearest whole number, Shrink adds one more and shortens the last, Extend lengthens
// the last. The templates are hidden pictures (inactive objects, usually children).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine {
class GameObject;
class HingeJoint2D;
class SpriteRenderer;
}  // namespace Engine

enum class SegmentSelectionMode { RoundRobin = 0, Random = 1 };
enum class LineOverflowMode { Round = 0, Shrink = 1, Extend = 2 };

class Rope : public Engine::Component {
public:
    // Level data.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> SegmentPrefabs;  // the segment templates
    SegmentSelectionMode SegmentsMode = SegmentSelectionMode::RoundRobin;
    LineOverflowMode OverflowMode = LineOverflowMode::Round;
    bool useBendLimit = true;
    int bendLimit = 45;  // degrees
    bool HangFirstSegment = false;
    Engine::Vector2 FirstSegmentConnectionAnchor;
    Engine::Vector2 LastSegmentConnectionAnchor;
    bool HangLastSegment = false;
    bool BreakableJoints = false;
    float BreakForce = 100.0f;      // newtons
    float overlapFactor = 0.0f;     // 0..0.9
    std::vector<Engine::Vector3> nodes{{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    bool EnablePhysics = true;
    float segmentLength = 0.5f;     // world units of one template along the rope
    float segmentThickness = 0.2f;  // world units across, for the colliders
    float segmentMass = 0.3f;       // kg

    void Awake() override;
    void FixedUpdate() override;

    // The segments built (or found) at Awake, first to last.
    const std::vector<Engine::Ref<Engine::GameObject>>& segments() const { return mSegments; }
    // How many segments the nodes make, and how long each is (the last one's length in
    // `lastLength`), by the rules above.
    int SegmentCount(float& length, float& lastLength) const;
    float PathLength() const;

private:
    void Build();
    // The point and direction (degrees) at `distance` along the nodes.
    void PointAt(float distance, Engine::Vector2& point, float& degrees) const;
    std::vector<Engine::Ref<Engine::GameObject>> mSegments;
    std::vector<Engine::Ref<Engine::HingeJoint2D>> mJoints;
};
