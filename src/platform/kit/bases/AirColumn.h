#pragma once
// A column of moving air: the trigger BoxCollider2D on this object blows what is inside
// it along the object's up direction (the physics has no such effector). The air holds
// up the weight of what it blows and draws its speed along the column toward the air's
// own: `lift` units/s in the body of the column, slowing over `slowdown` units to
// nothing at the hover line `hoverDepth` under the column's top, and sinking above that
// line. So a character's feet (a body's lowest point) rise to the hover line and stay
// there, critically damped (the air's grip is 4 × lift / slowdown per second, so nothing
// bounces or overshoots), whatever speed they came in with; a jump from there leaves the
// column and falls back in. Across the column the push is scaled by the share of the
// width inside it: walking out sideways hands a character back to gravity within its
// own width, and one grazing the edge is barely lifted.
//
// When it acts: on the trigger's enter and stay, after each physics step, through the
// speed the controller (or Box2D, for a dynamic body) integrates in the next step. A
// disabled column collider or component (a fan switched off) pushes nothing from the
// next step on. Characters dead or frozen are left alone; a character's own box is the
// only collider of it that counts. A dynamic body (a crate) gets the same rule on its
// velocity, with the world's gravity times its gravityScale, once per body.
// Made for columns that blow up (the fans): turned sideways it still pushes bodies, but
// a walking character's horizontal movement pulls its speed back toward the walk's.
//
// Units: world units, seconds.
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace Engine {

class BoxCollider2D;
class Collider2D;

class AirColumn : public Component {
public:
    // Data.
    float lift = 7.0f;         // units/s: how fast the air rises in the column's body (> 0)
    float slowdown = 1.5f;     // units under the hover line over which the air slows to 0 (> 0)
    float hoverDepth = 0.6f;   // units: the hover line's depth under the column's top (>= 0)

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

    // The column: the first trigger BoxCollider2D on this object, or nullptr.
    BoxCollider2D* column() const { return mColumn; }
    // Blowing now: enabled, with an enabled column collider.
    bool blowing() const;
    // The change of speed (units/s) the air gives in one step of `dt` s to a box with
    // world bounds centred at `center` with half extents `half`, which moved at `movedAt`
    // over the last step, under `gravity` (units/s²); zero outside the column. The
    // speed it moves at over the next step becomes movedAt + grip × (air − movedAt).
    Vector2 SpeedChange(Vector2 center, Vector2 half, Vector2 movedAt, Vector2 gravity, float dt) const;

private:
    void Blow(Collider2D& other);

    BoxCollider2D* mColumn = nullptr;
};

}  // namespace Engine
