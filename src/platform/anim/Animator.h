#pragma once
// Runs an AnimatorController on its object: parameters that game code writes, one
// current state that plays a skeleton animation or an animation clip, and transitions
// taken when their conditions hold.
//
//   int xSpeed = animator->ParameterIndex("xSpeed");   // once, at set-up
//   animator->SetFloat(xSpeed, 3.5f);                  // every frame: a bounds and type check
//   animator->SetTrigger("Jump");
//   animator->Play("FireArrow", Random::Value());      // at a point of its cycle
//
// Each Update advances the current state by Time::deltaTime (Time::unscaledDeltaTime in
// UnscaledTime mode) × speed × the state's speed, then takes at most one transition:
// the Any State transitions first, then the current state's, each list in data order;
// the first whose conditions all hold and whose exit time (if any) has been reached
// wins. The triggers its conditions read are reset; triggers no transition used stay
// set. An Any State transition never restarts the state playing unless it says
// canTransitionToSelf. Parameters written after the Animator's Update in a frame
// take effect in the next frame.
//
// Exit time, in normalised time t (seconds played / state length; 1 = one pass, and it
// keeps growing while a looping state repeats): an exit time e is reached once t >= e;
// on a looping state with e < 1 it is reached again in each loop, from e to the loop's
// end (a frame that jumps over e still counts). A state that plays nothing, or
// something 0 s long, lasts 1 s.
//
// What a state plays:
// - a skeleton animation: set on track 0 of the first SkeletonAnimation on this object
//   or its children (searched again when it is gone), looping as the state says. The
//   skeleton advances it on its own clock (its timeScale times speed × the state's
//   speed, in real time when the Animator is UnscaledTime); disabling the Animator
//   holds it. Entering part-way (Play at a normalised time) skips the crossfade.
// - an animation clip: through the AnimationPlayer on this object (added when there is
//   none). The Animator drives that player's time itself, so it switches the player's
//   own updating off (enabled = false, playAutomatically = false).
// A state that cannot play (no skeleton, an animation the rig lacks) is logged once and
// still runs its transitions.
//
// Fields are read at Awake: the controller is loaded then (a missing or broken file is
// logged naming it; from scene data it fails the scene load), every parameter takes
// its default and the default state starts. Parameter calls with an unknown name or
// index, or of the wrong type, change nothing and warn once per name; index -1 (what
// ParameterIndex gives for a name the controller lacks) is ignored quietly.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameterType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class AnimationPlayer;
class AnimationState;
class SkeletonAnimation;
class TrackEntry;

enum class AnimatorUpdateMode {
    Normal,        // scaled game time: stops while the game is paused
    UnscaledTime,  // real time: plays on while the time scale is 0
};

class Animator : public Component {
public:
    // Data (set before Awake).
    std::string controller;  // name of assets/anim/controllers/<controller>.json
    float speed = 1.0f;      // multiplies every state's speed; 0 holds, below 0 counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Runs `c` instead of the file named by `controller` (made in code, or shared):
    // every parameter back to its default and the default state started (at once when
    // awake, else at Awake). nullptr leaves the Animator with nothing to run.
    void runtimeController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* runtimeController() const { return mController.get(); }

    // Parameters.
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;
    // The index for the index overloads, -1 for a name the controller lacks.
    int ParameterIndex(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(mValues.size()); }

    void SetBool(std::string_view name, bool value);
    void SetBool(int index, bool value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int index, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int index, int value);
    // Sets a trigger until a transition uses it (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void SetTrigger(int index);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int index);
    // Values now; false / 0 for an unknown or mistyped parameter. GetBool also reads
    // whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(int index) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int index) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int index) const;

    // States.
    bool HasState(std::string_view state) const;
    // Starts `state` now at `normalizedTime` (0 = its start, 0.5 = half way; a state
    // already playing restarts). False, with an error naming the controller's file, for
    // a state it does not have (the current state goes on).
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // The same as Play: states switch without a blend.
    bool CrossFade(std::string_view state, float transitionDurationSeconds, float normalizedTime = 0.0f);
    // Name of the current state, "" when there is none (no controller).
    const std::string& currentStateName() const;
    float normalizedTime() const;
    // Seconds of one pass of the current state (before any speed), 1 when it plays nothing.
    float currentStateLength() const { return mState >= 0 ? mLength : 0.0f; }

    // Advances by `seconds` of the Animator's clock (before speed) and takes a
    // transition, as Update does (tests, tools).
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    void Install();
    void Enter(int state, float normalizedTime);
    float StateScale() const;
    bool Holds(const AnimatorController::Transition& t, double before, double now) const;
    void Take(const AnimatorController::Transition& t);
    SkeletonAnimation* Skeleton();
    AnimationPlayer* Player();
    // The parameter at `index` when it is of `type` (or a trigger, with `orTrigger`);
    // nullptr with a warning otherwise.
    const Value* Checked(int index, AnimatorParameterType type, const char* operation, bool orTrigger = false) const;
    Value* Checked(int index, AnimatorParameterType type, const char* operation);
    int Named(std::string_view name, const char* operation) const;
    void WarnOnce(const std::string& key, const std::string& message) const;
    std::string Where() const;

    std::shared_ptr<const AnimatorController> mController;
    std::vector<Value> mValues;
    int mState = -1;
    double mTime = 0.0;    // seconds of state time played (speeds applied)
    float mLength = 1.0f;  // seconds of one pass of the current state
    Ref<SkeletonAnimation> mSkeleton;
    Ref<AnimationPlayer> mPlayer;
    std::shared_ptr<TrackEntry> mEntry;  // what the current skeleton state set on track 0
    bool mAwoken = false;
    mutable std::set<std::string> mWarned;
};

}  // namespace Engine
