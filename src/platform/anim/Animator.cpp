/*
 * Runs one controller on one object: parameter values decide which state plays, and the state
 * drives either a skeleton track or a clip player. Awake or runtimeController leads to Install,
 * which rebuilds the values and enters the default state. From then on Update feeds Advance, which
 * moves mTime, tests transitions with Holds and switches through Take and Enter. mState, mTime and
 * mLength describe the current state together, so Enter replaces them together; mState is -1 when
 * there is nothing to run.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/TrackEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

using Mode = AnimatorConditionMode;

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

// Has the exit point `exit` been reached, going from normalised time `before` to `now`?
bool ExitReached(double exit, double before, double now, bool loops) {
    // An exit time of 1 or more counts passes since the state began, so it stays reached once
    // passed: 2.5 on a looping state holds from t = 2.5 on.
    if (!loops || exit >= 1.0) return now >= exit;
    const double loop = std::floor(now - exit);  // the last loop whose exit point is behind
    if (loop < 0.0) return false;
    // The first test is true from the exit point to the end of that loop; the second catches a
    // frame that jumped past both. With exit 0.9, a step from 0.85 to 1.05 gives loop 0: 1.05 < 1
    // fails, but 0.9 > 0.85 holds. The next step, 1.05 to 1.2, fails both.
    return now < loop + 1.0 || loop + exit > before;
}

// Moves `entry` (track 0's current entry) `seconds` on, leaving every other track where it is.
void SkipAhead(AnimationState& state, const std::shared_ptr<TrackEntry>& entry, float seconds) {
    struct Held {
        std::shared_ptr<TrackEntry> entry;
        float timeScale;
    };
    // Update moves the tracks together, so the others are frozen for this one call with a time
    // scale of 0. The shared pointers keep their entries alive until the scales are put back.
    std::vector<Held> held;
    for (int t = 0; t < AnimationState::kMaxTracks; ++t) {
        auto e = state.GetCurrent(t);
        if (!e || e == entry) continue;
        held.push_back({e, e->timeScale});
        e->timeScale = 0.0f;
    }
    const float stateScale = state.timeScale();
    const float entryScale = entry->timeScale;
    // Both scales go to 1 so that `seconds` is animation time: half way into a 2 s animation must
    // move 1 s, whatever speed the skeleton or the entry runs at.
    state.timeScale(1.0f);
    entry->timeScale = 1.0f;
    state.Update(seconds);
    state.timeScale(stateScale);
    entry->timeScale = entryScale;
    for (const Held& h : held) h.entry->timeScale = h.timeScale;
}

}  // namespace

std::string Animator::Where() const {
    std::string where = "Animator on " + (gameObject() ? gameObject()->Path() : std::string("(detached)"));
    if (mController) where += " (" + mController->file() + ")";
    return where;
}

// The key, not the text, decides what counts as the same warning. Install does not clear mWarned,
// so an old key stays quiet after a controller swap.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (mWarned.insert(key).second) Log::Warning(message);
}

// --- set-up -------------------------------------------------------------------------

void Animator::runtimeController(std::shared_ptr<const AnimatorController> c) {
    mController = std::move(c);
    if (mAwoken) Install();
}

void Animator::Awake() {
    mAwoken = true;
    if (!mController) {
        if (controller.empty()) {
            WarnOnce("no controller", Where() + ": no controller named");
        } else {
            std::string error;
            mController = AnimatorController::TryLoad(controller, &error);
            if (!mController) Log::Error(Where() + ": controller \"" + controller + "\": " + error);
        }
    }
    Install();
}

// Parameter and state indices belong to one controller, so a swap has to drop the old values and
// state before anything else. The values are filled in the controller's order, which makes one
// index fit both lists. With no controller, mState stays -1 and Advance returns at once.
void Animator::Install() {
    mValues.clear();
    mState = -1;
    mTime = 0.0;
    mLength = 1.0f;
    mEntry.reset();
    if (!mController) return;
    for (const auto& p : mController->parameters()) {
        Value v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        mValues.push_back(v);
    }
    const auto& states = mController->states();
    // Fetched now if some state has a clip, even when the default state has none, so that the
    // player is switched off before it is first needed.
    if (std::any_of(states.begin(), states.end(), [](const auto& s) { return s.clip != nullptr; })) Player();
    Enter(mController->defaultState(), 0.0f);
}

SkeletonAnimation* Animator::Skeleton() {
    if (!mSkeleton && gameObject()) mSkeleton = gameObject()->GetComponentInChildren<SkeletonAnimation>(true);
    return mSkeleton.Get();
}

AnimationPlayer* Animator::Player() {
    if (!mPlayer && gameObject()) {
        AnimationPlayer* p = gameObject()->GetComponent<AnimationPlayer>();
        if (!p) p = gameObject()->AddComponent<AnimationPlayer>();
        p->playAutomatically = false;
        p->enabled(false);  // its time comes from Advance
        mPlayer = p;
    }
    return mPlayer.Get();
}

// --- states -------------------------------------------------------------------------

float Animator::StateScale() const {
    // A disabled Animator gives 0, so a skeleton animation entered while it is off holds until
    // OnEnable asks again. The state's own speed needs no clamp, as FromJson refuses negative
    // ones: speed 2 with a state speed of 0.5 gives 1, speed -1 gives 0.
    if (mState < 0 || !isActiveAndEnabled()) return 0.0f;
    return std::max(0.0f, speed) * mController->states()[static_cast<size_t>(mState)].speed;
}

// Switches without looking at conditions or triggers; Play and Take both end here. `length` stays
// 0 on the paths that play nothing, and the state then counts as 1 s long, so its exit times still
// come due.
void Animator::Enter(int index, float normalizedTime) {
    const AnimatorController::State& s = mController->states()[static_cast<size_t>(index)];
    mState = index;
    mEntry.reset();
    float length = 0.0f;
    const float at = std::max(0.0f, normalizedTime);
    if (!s.animation.empty()) {
        SkeletonAnimation* skeleton = Skeleton();
        AnimationState* state = skeleton ? skeleton->state() : nullptr;
        const SkeletonClip* clip = state ? state->data().FindAnimation(s.animation) : nullptr;
        if (!skeleton) {
            WarnOnce("no skeleton", Where() + ": state \"" + s.name + "\" plays \"" + s.animation +
                                        "\" but there is no SkeletonAnimation on the object or its children");
        } else if (!state) {
            WarnOnce("no rig", Where() + ": state \"" + s.name + "\": the skeleton's rig did not load");
        } else if (!clip) {
            WarnOnce("no animation " + s.animation, Where() + ": state \"" + s.name + "\": the skeleton has no animation \"" +
                                                        s.animation + "\"");
        } else {
            length = clip->duration();
            // The skeleton advances on its own clock, so it has to use the same kind of time as
            // Update, or its pose and mTime would drift apart whenever the time scale is not 1.
            skeleton->useUnscaledTime = updateMode == AnimatorUpdateMode::UnscaledTime;
            mEntry = state->SetAnimation(0, s.animation, s.loop);
            if (mEntry) {
                if (at > 0.0f && length > 0.0f) SkipAhead(*state, mEntry, at * length);
                mEntry->timeScale = StateScale();
            }
        }
    } else if (s.clip) {
        if (AnimationPlayer* player = Player()) {
            length = s.clip->length();
            player->AddClip(s.clip);
            player->Play(s.clip->name());
            if (at > 0.0f && length > 0.0f) player->Advance(static_cast<double>(at) * length);
        }
    }
    // Never 0, so Advance and normalizedTime can divide by it. `at` is not wrapped: entering a 2 s
    // state at 1.25 puts mTime at 2.5, a quarter into the second pass.
    mLength = length > 0.0f ? length : 1.0f;
    mTime = static_cast<double>(at) * mLength;
}

bool Animator::HasState(std::string_view state) const { return mController && mController->FindState(state) >= 0; }

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = mController ? mController->FindState(state) : -1;
    if (index < 0) {
        Log::Error(Where() + ": Play: " + (mController ? "" : "no controller, so ") + "no state \"" + std::string(state) + "\"");
        return false;
    }
    Enter(index, normalizedTime);
    return true;
}

bool Animator::CrossFade(std::string_view state, float /*transitionDurationSeconds*/, float normalizedTime) {
    return Play(state, normalizedTime);
}

const std::string& Animator::currentStateName() const {
    return mState >= 0 ? mController->states()[static_cast<size_t>(mState)].name : EmptyName();
}

float Animator::normalizedTime() const { return mState >= 0 ? static_cast<float>(mTime / mLength) : 0.0f; }

void Animator::OnEnable() {
    if (mEntry) mEntry->timeScale = StateScale();
}

void Animator::OnDisable() {
    if (mEntry) mEntry->timeScale = 0.0f;  // the skeleton holds its pose while the Animator is off
}

void Animator::Update() { Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float seconds) {
    if (mState < 0) return;
    // The step carries both speeds: 0.1 s at speed 2 and state speed 1.5 is 0.3 s of state time. A
    // step of 0 still tests the transitions below, so conditions can move a held state on.
    const double step = static_cast<double>(std::max(0.0f, seconds)) * StateScale();
    const double before = mTime / mLength;
    mTime += step;
    const double now = mTime / mLength;
    const AnimatorController::State& s = mController->states()[static_cast<size_t>(mState)];
    if (mEntry) mEntry->timeScale = StateScale();  // speed may have changed
    if (s.clip && step > 0.0)
        if (AnimationPlayer* player = mPlayer.Get()) player->Advance(step);

    for (const auto& t : mController->anyStateTransitions()) {
        if (t.destination == mState && !t.canTransitionToSelf) continue;
        if (Holds(t, before, now)) {
            Take(t);
            // Returning here matters: before, now and s describe the state just left, and testing
            // further transitions with them could take a second one in the same frame.
            return;
        }
    }
    for (const auto& t : s.transitions) {
        if (Holds(t, before, now)) {
            Take(t);
            return;
        }
    }
}

// Every part must hold. The loop flag is the current state's, also for an Any State transition.
// With no conditions, a reached exit time is enough.
bool Animator::Holds(const AnimatorController::Transition& t, double before, double now) const {
    if (t.hasExitTime) {
        const bool loops = mController->states()[static_cast<size_t>(mState)].loop;
        if (!ExitReached(t.exitTime, before, now, loops)) return false;
    }
    for (const auto& c : t.conditions) {
        const Value& v = mValues[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case Mode::True: ok = v.b; break;
            case Mode::False: ok = !v.b; break;
            case Mode::Greater: ok = v.type == AnimatorParameterType::Int ? v.i > c.intThreshold : v.f > c.threshold; break;
            case Mode::Less: ok = v.type == AnimatorParameterType::Int ? v.i < c.intThreshold : v.f < c.threshold; break;
            case Mode::Equals: ok = v.i == c.intThreshold; break;
            case Mode::NotEqual: ok = v.i != c.intThreshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Take(const AnimatorController::Transition& t) {
    // Triggers are used up here rather than in Holds, which may find one set and still fail on a
    // later condition. Bool parameters keep their value.
    for (const auto& c : t.conditions) {
        Value& v = mValues[static_cast<size_t>(c.parameter)];
        if (v.type == AnimatorParameterType::Trigger) v.b = false;
    }
    Enter(t.destination, 0.0f);
}

// --- parameters ---------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name) const { return mController ? mController->FindParameter(name) : -1; }

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    const int index = ParameterIndex(name);
    return index >= 0 && mValues[static_cast<size_t>(index)].type == type;
}

// Keyed by name alone, so a wrong name used in both SetBool and GetBool warns once. Checked then
// ignores the -1 without a second warning.
int Animator::Named(std::string_view name, const char* operation) const {
    const int index = ParameterIndex(name);
    if (index < 0)
        WarnOnce("name " + std::string(name), Where() + ": " + operation + ": no parameter \"" + std::string(name) + "\"");
    return index;
}

const Animator::Value* Animator::Checked(int index, AnimatorParameterType type, const char* operation,
                                         bool orTrigger) const {
    if (index < 0) return nullptr;  // an unknown name, warned about already (or a -1 kept by the caller)
    // An index is good only for the controller it came from. After a swap it has to be looked up
    // again, as this check catches just those past the end.
    if (static_cast<size_t>(index) >= mValues.size()) {
        WarnOnce("index " + std::to_string(index), Where() + ": " + operation + ": no parameter at index " + std::to_string(index));
        return nullptr;
    }
    const Value& v = mValues[static_cast<size_t>(index)];
    if (v.type == type) return &v;
    if (orTrigger && v.type == AnimatorParameterType::Trigger) return &v;
    const auto& name = mController->parameters()[static_cast<size_t>(index)].name;
    WarnOnce("type " + name + " " + operation, Where() + ": " + operation + ": \"" + name + "\" is a " +
                                                   AnimatorParameterTypeName(v.type) + " parameter");
    return nullptr;
}

Animator::Value* Animator::Checked(int index, AnimatorParameterType type, const char* operation) {
    // The cast to const picks the other overload; without it this function would call itself
    // forever. orTrigger stays false, so SetBool refuses a trigger.
    return const_cast<Value*>(static_cast<const Animator*>(this)->Checked(index, type, operation));
}

void Animator::SetBool(int index, bool value) {
    if (Value* v = Checked(index, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetBool(std::string_view name, bool value) { SetBool(Named(name, "SetBool"), value); }

void Animator::SetFloat(int index, float value) {
    if (Value* v = Checked(index, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetFloat(std::string_view name, float value) { SetFloat(Named(name, "SetFloat"), value); }

void Animator::SetInteger(int index, int value) {
    if (Value* v = Checked(index, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetInteger(std::string_view name, int value) { SetInteger(Named(name, "SetInteger"), value); }

void Animator::SetTrigger(int index) {
    if (Value* v = Checked(index, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::SetTrigger(std::string_view name) { SetTrigger(Named(name, "SetTrigger")); }

void Animator::ResetTrigger(int index) {
    if (Value* v = Checked(index, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::ResetTrigger(std::string_view name) { ResetTrigger(Named(name, "ResetTrigger")); }

bool Animator::GetBool(int index) const {
    const Value* v = Checked(index, AnimatorParameterType::Bool, "GetBool", true);
    return v && v->b;
}
bool Animator::GetBool(std::string_view name) const { return GetBool(Named(name, "GetBool")); }

float Animator::GetFloat(int index) const {
    const Value* v = Checked(index, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(std::string_view name) const { return GetFloat(Named(name, "GetFloat")); }

int Animator::GetInteger(int index) const {
    const Value* v = Checked(index, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
int Animator::GetInteger(std::string_view name) const { return GetInteger(Named(name, "GetInteger")); }

STICKDUO_ENUM(AnimatorUpdateMode,
              {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime});

STICKDUO_COMPONENT(Animator) {
    type.Custom("controller",
                [](Animator& a, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<std::string>::Read(j, a.controller, ctx);
                    if (a.controller.empty()) return;
                    try {
                        // Loaded for the check: a broken file is reported with the scene, and a
                        // good one stays in the cache, where Awake's TryLoad can find it.
                        AnimatorController::Load(a.controller);
                    } catch (const DataError& e) {
                        ctx.Fail("controller \"" + a.controller + "\": " + e.what());
                    }
                })
        .Field(FIELD(speed))
        .Field(FIELD(updateMode));
}

}  // namespace Engine
