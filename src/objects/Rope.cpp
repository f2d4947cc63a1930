/*
 * Turns a line of nodes into a chain of segment objects and, with physics on, hinges them
 * together. Awake adopts segments that already exist or calls Build, which takes the count and
 * lengths from SegmentCount and places each segment with PointAt. Build walks from the first node
 * to the last, because each hinge connects to the body made just before it. The joints it records
 * are what FixedUpdate later tests for breaking.
 */
#include "objects/Rope.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

float Rope::PathLength() const {
    float total = 0.0f;
    for (size_t i = 1; i < nodes.size(); ++i) total += Vector2::Distance(nodes[i - 1], nodes[i]);
    return total;
}

int Rope::SegmentCount(float& length, float& lastLength) const {
    const float total = PathLength();
    // The step is the visible advance per segment, after overlap: length 0.5 with overlap 0.2
    // gives 0.4. The two clamps keep it above zero, so the division below holds for any level
    // data.
    const float step = std::max(0.05f, segmentLength) * (1.0f - std::clamp(overlapFactor, 0.0f, 0.9f));
    length = lastLength = step;
    if (total <= 0.0f) return 0;
    const float whole = total / step;
    int count = 1;
    switch (OverflowMode) {
        case LineOverflowMode::Round:
            // For a path of 6.1 and a step of 0.5, whole is 12.2: 12 segments of about 0.508 each.
            // A path shorter than half a step still gets one.
            count = std::max(1, static_cast<int>(std::lround(whole)));
            length = lastLength = total / static_cast<float>(count);
            break;
        case LineOverflowMode::Shrink:
            // The same 6.1 gives 13 segments, the last only 0.1 long. The small subtraction stops
            // a ratio such as 12.00001, whole but for float error, from adding a sliver.
            count = std::max(1, static_cast<int>(std::ceil(whole - 1e-4f)));
            lastLength = total - step * static_cast<float>(count - 1);
            break;
        case LineOverflowMode::Extend:
            // Here 6.1 gives 12 segments, the last 0.6 long. The small addition lets 11.99999
            // count as 12, and a path shorter than one step becomes a single segment of its own
            // length.
            count = std::max(1, static_cast<int>(std::floor(whole + 1e-4f)));
            lastLength = total - step * static_cast<float>(count - 1);
            break;
    }
    return count;
}

void Rope::PointAt(float distance, Vector2& point, float& degrees) const {
    point = nodes.empty() ? Vector2{} : Vector2(nodes.front());
    degrees = 0.0f;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const Vector2 a = nodes[i - 1], b = nodes[i];
        const float piece = Vector2::Distance(a, b);
        // Repeated nodes have no direction and would divide by zero below.
        if (piece <= 0.0f) continue;
        degrees = std::atan2(b.y - a.y, b.x - a.x) * Mathf::Rad2Deg;
        // The final piece accepts whatever distance is left and the clamp stops it at the last
        // node, so rounding in the summed lengths cannot carry a point off the rope.
        if (distance <= piece || i + 1 == nodes.size()) {
            const float t = std::clamp(distance / piece, 0.0f, 1.0f);
            point = a + (b - a) * t;
            return;
        }
        distance -= piece;
    }
}

// The rfind from position 0 is a prefix test, so the names given in Build are also what marks a
// child as a segment here. Renaming one without the other would make a saved rope build a second
// set.
void Rope::Awake() {
    // Level data written out with its segments keeps them.
    for (Transform* child : transform().children())
        if (child->gameObject()->name().rfind("Segment ", 0) == 0) mSegments.emplace_back(child->gameObject());
    if (mSegments.empty()) Build();
}

void Rope::Build() {
    float length = 0.0f, lastLength = 0.0f;
    const int count = nodes.size() < 2 ? 0 : SegmentCount(length, lastLength);
    if (count == 0) return;
    World* world = gameObject()->world();
    std::vector<SpriteRenderer*> templates;
    for (const Ref<SpriteRenderer>& t : SegmentPrefabs)
        if (SpriteRenderer* s = t.Get()) templates.push_back(s);
    const float picture = std::max(0.05f, segmentLength);
    const float overlap = std::clamp(overlapFactor, 0.0f, 0.9f);
    float along = 0.0f;
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        const float len = i + 1 == count ? lastLength : length;
        Vector2 centre;
        float degrees = 0.0f;
        // Position and direction are sampled at the segment's middle: with lengths of 0.5 the
        // first is at 0.25, the second at 0.75. A segment that spans a corner therefore lies along
        // whichever piece holds its middle.
        PointAt(along + len * 0.5f, centre, degrees);
        along += len;
        GameObject* seg = world->CreateGameObject("Segment " + std::to_string(i), &transform());
        seg->layer(gameObject()->layer());
        seg->transform().localPosition({centre.x, centre.y, 0.0f});
        seg->transform().localRotation(degrees);
        if (!templates.empty()) {
            const size_t pick = SegmentsMode == SegmentSelectionMode::Random
                                    ? static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))
                                    : static_cast<size_t>(i) % templates.size();
            const SpriteRenderer& from = *templates[pick];
            // On a child, so that stretching the picture over this segment (plus the
            // overlap) leaves the segment's collider alone.
            GameObject* look = world->CreateGameObject("Picture", &seg->transform());
            // Dividing by (1 - overlap) adds back the part hidden under the neighbour: len 0.4,
            // overlap 0.2 and picture 0.5 give a scale of exactly 1.
            look->transform().localScale({len / (1.0f - overlap) / picture, 1.0f, 1.0f});
            auto* drawn = look->AddComponent<SpriteRenderer>();
            drawn->SetSprite(from.sprite());
            drawn->color = from.color;
            drawn->sortingLayer = from.sortingLayer;
            drawn->orderInLayer = from.orderInLayer;
        }
        mSegments.emplace_back(seg);
        if (!EnablePhysics) continue;
        auto* body = seg->AddComponent<Rigidbody2D>();
        body->mass = segmentMass;
        body->angularDrag = 0.5f;
        seg->AddComponent<BoxCollider2D>()->size = {len, segmentThickness};
        const float half = len * 0.5f;
        // Without HangFirstSegment the first segment gets no hinge at its start, so that end hangs
        // free.
        if (previous || HangFirstSegment) {
            auto* hinge = seg->AddComponent<HingeJoint2D>();
            hinge->connectedBody = previous;  // null: the world
            hinge->anchor = i == 0 ? Vector2{-half, 0.0f} + FirstSegmentConnectionAnchor : Vector2{-half, 0.0f};
            // Bend limits apply only between two segments; the hinge that pins the rope to the
            // world turns freely.
            hinge->useLimits = useBendLimit && previous;
            hinge->lowerAngle = -static_cast<float>(bendLimit);
            hinge->upperAngle = static_cast<float>(bendLimit);
            mJoints.emplace_back(hinge);
        }
        // This is a second hinge, at the segment's far end, beside the one to its neighbour. In a
        // rope of one segment both ends can be pinned on the same body.
        if (i + 1 == count && HangLastSegment) {
            auto* hinge = seg->AddComponent<HingeJoint2D>();
            hinge->anchor = Vector2{half, 0.0f} + LastSegmentConnectionAnchor;
            mJoints.emplace_back(hinge);
        }
        previous = body;
    }
}

void Rope::FixedUpdate() {
    if (!BreakableJoints) return;
    for (Ref<HingeJoint2D>& j : mJoints) {
        HingeJoint2D* hinge = j.Get();
        if (hinge && hinge->IsConnected() && hinge->reactionForce() > BreakForce) {
            gameObject()->world()->Destroy(hinge);
            // Clearing the handle drops the joint from later steps, so it is neither measured nor
            // destroyed again.
            j = nullptr;
        }
    }
}

STICKDUO_ENUM(SegmentSelectionMode, {"RoundRobin", SegmentSelectionMode::RoundRobin}, {"Random", SegmentSelectionMode::Random});
STICKDUO_ENUM(LineOverflowMode, {"Round", LineOverflowMode::Round}, {"Shrink", LineOverflowMode::Shrink},
              {"Extend", LineOverflowMode::Extend});

STICKDUO_COMPONENT(Rope) {
    type.Field(FIELD(SegmentPrefabs))
        .Field(FIELD(SegmentsMode))
        .Field(FIELD(OverflowMode))
        .Field(FIELD(useBendLimit))
        .Field(FIELD(bendLimit))
        .Field(FIELD(HangFirstSegment))
        .Field(FIELD(FirstSegmentConnectionAnchor))
        .Field(FIELD(LastSegmentConnectionAnchor))
        .Field(FIELD(HangLastSegment))
        .Field(FIELD(BreakableJoints))
        .Field(FIELD(BreakForce))
        .Field(FIELD(overlapFactor))
        .Field(FIELD(nodes))
        .Field(FIELD(EnablePhysics))
        .Field(FIELD(segmentLength))
        .Field(FIELD(segmentThickness))
        .Field(FIELD(segmentMass));
}
