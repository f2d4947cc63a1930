#pragma once
// A platform, door or lift that travels along a path of points at a steady speed.
//
// Path: `points` are offsets from where the platform is when it starts (world units);
// the first is usually (0, 0). The end of the path is its last point, the start its
// first. Cycle options:
// - BackAndForth: first to last and back, for ever.
// - Loop: from the last point straight on to the first, for ever; it sets off toward
//   the last point (Ascending) or the other way round (Descending), as
//   loopInitialMovementDirection says.
// - StopAtBounds: travels until it reaches either end and stops there (endReached());
//   ResetEndReached() sends it back the other way.
// - OnlyOnce: travels to the end and stops; only MoveTowardsStart / MoveTowardsEnd send
//   it on (ResetEndReached() just clears the flag).
// Each arrival at the last point runs EndReached(): the onEndReached listeners, then the
// data-bound endReachedEvent (the game's platform adds its own step).
//
// Movement: the platform moves in FixedUpdate, by a kinematic Rigidbody2D on its object
// when it has one (MovePosition: the body travels there during the next physics step,
// so what rides on it is carried smoothly and characters keep their place on it), or
// else by its transform. It moves when not scriptActivated, or while `authorized`.
// With startMovingWhenPlayerIsColliding it is script-activated and authorises itself
// when a character (riderLayerMask) lands on it. With resetPositionWhenPlayerRespawns it
// goes back to its start (ResetPlatform) on every Respawn event.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DataEvent.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {

class Rigidbody2D;

enum class CycleOption { BackAndForth, Loop, OnlyOnce, StopAtBounds };
enum class MovementDirection { Ascending, Descending };

class MovingPlatform : public Component, public EngineEventListener {
public:
    // Data.
    std::vector<Vector2> points;     // offsets from the start position, world units
    float speed = 2.0f;              // units/s along the path
    CycleOption cycleOption = CycleOption::BackAndForth;
    MovementDirection loopInitialMovementDirection = MovementDirection::Ascending;  // Loop only
    bool scriptActivated = false;    // moves only while authorized
    bool authorized = false;         // script-activated platforms: move (true) or wait (false)
    bool startMovingWhenPlayerIsColliding = false;
    bool resetPositionWhenPlayerRespawns = false;
    int riderLayerMask;              // who starts it by landing (default: "Player")
    DataEvent endReachedEvent;       // each arrival at the last point

    std::vector<std::function<void()>> onEndReached;  // code listeners, before endReachedEvent

    MovingPlatform();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnEngineEvent(const EngineEvent& e) override;

    // Heads for the last point (direction Ascending) / the first point, from where it is;
    // clears the end-reached flag. A platform stopped at a bound sets off again.
    virtual void MoveTowardsEnd();
    virtual void MoveTowardsStart();
    // Clears the end-reached flag; a StopAtBounds platform stopped at a bound turns back.
    void ResetEndReached();
    // Back to the start position at once (a jump, not a ride) heading as at the start.
    virtual void ResetPlatform();
    void AuthorizeMovement() { authorized = true; }
    void ForbidMovement() { authorized = false; }
    void ToggleMovementAuthorization() { authorized = !authorized; }

    // Set when it stops at a bound (StopAtBounds, OnlyOnce); cleared by ResetEndReached
    // and the Move calls (isMoving says whether it really goes on).
    bool endReached() const { return mEndReached; }
    // Moving now: has a path, may move and is not stopped.
    bool isMoving() const;
    // +1 toward the last point, -1 toward the first.
    int direction() const { return mDirection; }
    // The index of the point it is heading for (or stopped at).
    int targetIndex() const { return mTarget; }
    // Where the path starts, world.
    Vector2 origin() const { return mOrigin; }
    // The displacement planned for the coming step over its duration, units/s.
    Vector2 currentVelocity() const { return mVelocity; }

protected:
    // An arrival at the last point: onEndReached, then endReachedEvent. Runs after the
    // step has planned the move (the game's platform calls this first, then its own).
    virtual void EndReached();

private:
    int Count() const { return static_cast<int>(points.size()); }
    Vector2 PointAt(int index) const { return mOrigin + points[static_cast<size_t>(index)]; }
    // The index after `index` in `dir`, wrapping for Loop; -1 past a bound.
    int NextIndex(int index, int dir) const;
    // Arrived at `index`: turns, stops or heads on; true when it stopped.
    bool Arrive(int index, int& endsReached);
    void SetDirection(int dir);
    bool MayMove() const;
    void CheckLanding();
    void Place(Vector2 position, bool teleport);
    int InitialDirection() const;

    Ref<Rigidbody2D> mBody;
    Vector2 mOrigin;
    Vector2 mPosition;  // where the platform will be after the coming step
    Vector2 mVelocity;
    int mTarget = 0;
    int mDirection = 1;
    bool mStopped = false;
    bool mEndReached = false;
    bool mStarted = false;
    bool mListening = false;
};

}  // namespace Engine
