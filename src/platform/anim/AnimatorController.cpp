/*
 * Turns a controller's JSON into a shared, read-only AnimatorController, replacing names by
 * indices so that Animator need not look them up while it runs. TryLoad calls Load, which answers
 * from a cache kept by file path or reads the file and passes it to FromJson. There parameters
 * come first, then the state names, then the states with their transitions, because later stages
 * look up what earlier ones stored. The first mistake throws a DataError carrying the field's
 * path, and since the cache is written last, a controller that failed is not kept.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <limits>
#include <set>

#include "platform/anim/ClipLibrary.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/SceneLoader.h"

namespace Engine {
namespace {

using json = nlohmann::json;

// Checks the type of a JSON value and hands it back ready for use, or throws. It holds the label
// by reference, so it must not outlive the string it was made with.
struct ControllerReader {
    const std::string& label;

    // Being [[noreturn]], it lets Choice end without a return and the other checks go on as if the
    // value were good. `field` is a path such as states[2].transitions[0].to.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw DataError(label, "", "", field, message);
    }
    // Reports a misspelt key that would otherwise be ignored in silence: with "Speed" for "speed"
    // the state would just run at its default. Call Object first, because asking for key() on a
    // list throws the JSON library's own exception instead of a DataError.
    void OnlyKeys(const json& o, const std::set<std::string>& known, const std::string& field) const {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.count(it.key())) Fail(field.empty() ? it.key() : field + "." + it.key(), "unknown key");
    }
    const json& Object(const json& j, const std::string& field, const char* what) const {
        if (!j.is_object()) Fail(field, std::string("expected ") + what + ", got " + JsonTypeName(j));
        return j;
    }
    const json& List(const json& j, const std::string& field) const {
        if (!j.is_array()) Fail(field, "expected a list, got " + JsonTypeName(j));
        return j;
    }
    float Number(const json& j, const std::string& field) const {
        if (!j.is_number()) Fail(field, "expected a number, got " + JsonTypeName(j));
        auto v = DataFile::Float(j);
        if (!v) Fail(field, "expected a finite number");
        return *v;
    }
    int Integer(const json& j, const std::string& field) const {
        if (!j.is_number_integer()) Fail(field, "expected an integer, got " + JsonTypeName(j));
        auto v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail(field, "integer " + j.dump() + " is out of range");
        return static_cast<int>(v);
    }
    bool Bool(const json& j, const std::string& field) const {
        if (!j.is_boolean()) Fail(field, "expected true or false, got " + JsonTypeName(j));
        return j.get<bool>();
    }
    std::string Text(const json& j, const std::string& field) const {
        if (!j.is_string()) Fail(field, "expected a text, got " + JsonTypeName(j));
        return j.get<std::string>();
    }
    std::string Name(const json& owner, const std::string& field) const {
        if (!owner.contains("name")) Fail(field + ".name", "missing");
        std::string n = Text(owner["name"], field + ".name");
        if (n.empty()) Fail(field + ".name", "cannot be empty");
        return n;
    }
    // The match is exact and case-sensitive. `known` gathers the names passed over, so when Fail
    // runs it holds the full list: "float" as a parameter type is answered with Float, Int, Bool,
    // Trigger.
    template <typename E>
    E Choice(const json& j, const std::string& field, std::initializer_list<std::pair<const char*, E>> names) const {
        std::string text = Text(j, field);
        std::string known;
        for (auto& [n, v] : names) {
            if (text == n) return v;
            known += (known.empty() ? "" : ", ") + std::string(n);
        }
        Fail(field, "unknown value \"" + text + "\"; one of: " + known);
    }
};

const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::True: return "True";
        case AnimatorConditionMode::False: return "False";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEqual: return "NotEqual";
    }
    return "?";
}

// Animator::Holds depends on this table: it reads the value field that the mode calls for, so
// Equals on a Float parameter would compare an int that SetFloat never writes. ModesFor words the
// same table for messages, so change the two together.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Bool: return mode == M::True || mode == M::False;
        case AnimatorParameterType::Trigger: return mode == M::True;
        case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int: return mode == M::Equals || mode == M::NotEqual || mode == M::Greater || mode == M::Less;
    }
    return false;
}

const char* ModesFor(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "True, False";
        case AnimatorParameterType::Trigger: return "True";
        case AnimatorParameterType::Float: return "Greater, Less";
        case AnimatorParameterType::Int: return "Equals, NotEqual, Greater, Less";
    }
    return "";
}

// PingPong repeats too, so it counts as looping; every other wrap mode counts as a single pass.
bool Loops(WrapMode wrap) { return wrap == WrapMode::Loop || wrap == WrapMode::PingPong; }

// The clip as a state plays it: the same curves and events with the wrap the state asks for.
std::shared_ptr<const AnimationClip> WithWrap(const std::shared_ptr<const AnimationClip>& clip, WrapMode wrap) {
    // Built anew because the clip comes from the shared library, where others may use it with its
    // own wrap. Name and length stay, as Animator::Enter plays the clip by name and measures the
    // state by its length.
    auto copy = std::make_shared<AnimationClip>(clip->name(), clip->length(), wrap);
    for (const auto& c : clip->curves()) copy->AddCurve(c.path, c.property, c.curve);
    for (const auto& e : clip->events()) copy->AddEvent(e.time, e.name);
    return copy;
}

std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;  // by file path
    return cache;
}

}  // namespace

int AnimatorController::FindParameter(std::string_view parameterName) const {
    auto it = mParameterIndex.find(parameterName);
    return it == mParameterIndex.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view stateName) const {
    auto it = mStateIndex.find(stateName);
    return it == mStateIndex.end() ? -1 : it->second;
}

// Throws DataError at the first fault, so a half-built controller never gets out. Names are turned
// into list positions here, which is why the order of the stages matters and the lists must not be
// reordered afterwards. With an empty `expectedName` the data may carry a name of its own choice.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& data, const std::string& label,
                                                                       const std::string& expectedName) {
    ControllerReader r{label};
    r.Object(data, "", "an object with \"parameters\" and \"states\"");
    r.OnlyKeys(data, {"name", "skeleton", "parameters", "defaultState", "states", "anyState"}, "");

    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->mFile = label;
    c->mName = expectedName;
    if (data.contains("name")) {
        c->mName = r.Text(data["name"], "name");
        // Catches a file that was copied but not renamed inside: walk.json that still says "run"
        // fails.
        if (!expectedName.empty() && c->mName != expectedName)
            r.Fail("name", "the controller is named \"" + c->mName + "\" but its file is \"" + expectedName + "\"");
    }

    // Used only to check animation names while reading; the controller keeps just the rig's name.
    // Without "skeleton" a wrong animation name passes here and shows up later as a warning from
    // Animator::Enter.
    std::shared_ptr<const SkeletonData> rig;
    if (data.contains("skeleton")) {
        c->mSkeleton = r.Text(data["skeleton"], "skeleton");
        try {
            rig = SkeletonLibrary::Default().Load(c->mSkeleton);
        } catch (const DataError& e) {
            r.Fail("skeleton", "rig \"" + c->mSkeleton + "\": " + e.what());
        }
    }

    if (data.contains("parameters")) {
        const json& list = r.List(data["parameters"], "parameters");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string field = "parameters[" + std::to_string(i) + "]";
            const json& p = r.Object(list[i], field, "{ \"name\", \"type\" }");
            r.OnlyKeys(p, {"name", "type", "default"}, field);
            Parameter param;
            param.name = r.Name(p, field);
            if (c->mParameterIndex.count(param.name)) r.Fail(field + ".name", "a second parameter \"" + param.name + "\"");
            if (!p.contains("type")) r.Fail(field + ".type", "missing (Float, Int, Bool or Trigger)");
            param.type = r.Choice<AnimatorParameterType>(p["type"], field + ".type",
                                                         {{"Float", AnimatorParameterType::Float},
                                                          {"Int", AnimatorParameterType::Int},
                                                          {"Bool", AnimatorParameterType::Bool},
                                                          {"Trigger", AnimatorParameterType::Trigger}});
            if (p.contains("default")) {
                const json& d = p["default"];
                const std::string df = field + ".default";
                switch (param.type) {
                    case AnimatorParameterType::Float: param.defaultFloat = r.Number(d, df); break;
                    case AnimatorParameterType::Int: param.defaultInt = r.Integer(d, df); break;
                    case AnimatorParameterType::Bool: param.defaultBool = r.Bool(d, df); break;
                    case AnimatorParameterType::Trigger: r.Fail(df, "a trigger starts unset and has no default");
                }
            }
            // The size before push_back is the new parameter's index, and the name has to be
            // copied into the map before param is moved from.
            c->mParameterIndex.emplace(param.name, static_cast<int>(c->mParameters.size()));
            c->mParameters.push_back(std::move(param));
        }
    }

    if (!data.contains("states")) r.Fail("states", "missing: a controller has at least one state");
    const json& states = r.List(data["states"], "states");
    if (states.empty()) r.Fail("states", "a controller has at least one state");
    // Names first, so transitions may lead to states further down.
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string field = "states[" + std::to_string(i) + "]";
        const json& s = r.Object(states[i], field, "a state object");
        std::string stateName = r.Name(s, field);
        if (c->mStateIndex.count(stateName)) r.Fail(field + ".name", "a second state \"" + stateName + "\"");
        // The index is the position in both the JSON list and mStates; the second pass relies on
        // that when it pairs states[i] with mStates[i].
        c->mStateIndex.emplace(stateName, static_cast<int>(i));
        State state;
        state.name = std::move(stateName);
        c->mStates.push_back(std::move(state));
    }

    // Shared by the states' own lists and the Any State list. Parameters and state names must be
    // stored before it is called, since it resolves both to indices. canTransitionToSelf is
    // accepted only for Any State, because Animator::Advance reads it there alone.
    auto readTransition = [&](const json& t, const std::string& field, bool fromAnyState) {
        r.Object(t, field, "a transition object");
        r.OnlyKeys(t, fromAnyState ? std::set<std::string>{"to", "conditions", "exitTime", "canTransitionToSelf"}
                                   : std::set<std::string>{"to", "conditions", "exitTime"},
                   field);
        Transition tr;
        if (!t.contains("to")) r.Fail(field + ".to", "missing");
        std::string to = r.Text(t["to"], field + ".to");
        tr.destination = c->FindState(to);
        if (tr.destination < 0) r.Fail(field + ".to", "no state \"" + to + "\"");
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = r.Number(t["exitTime"], field + ".exitTime");
            // 0 is allowed and is reached at once; values above 1 count passes, so 2.5 on a
            // looping state waits for two and a half.
            if (tr.exitTime < 0.0f) r.Fail(field + ".exitTime", "cannot be negative");
        }
        if (t.contains("canTransitionToSelf")) tr.canTransitionToSelf = r.Bool(t["canTransitionToSelf"], field + ".canTransitionToSelf");
        if (t.contains("conditions")) {
            const json& list = r.List(t["conditions"], field + ".conditions");
            for (size_t k = 0; k < list.size(); ++k) {
                const std::string cf = field + ".conditions[" + std::to_string(k) + "]";
                const json& cj = r.Object(list[k], cf, "{ \"parameter\", \"mode\", \"threshold\" }");
                r.OnlyKeys(cj, {"parameter", "mode", "threshold"}, cf);
                Condition cond;
                if (!cj.contains("parameter")) r.Fail(cf + ".parameter", "missing");
                std::string pname = r.Text(cj["parameter"], cf + ".parameter");
                cond.parameter = c->FindParameter(pname);
                if (cond.parameter < 0) r.Fail(cf + ".parameter", "no parameter \"" + pname + "\"");
                const Parameter& param = c->mParameters[static_cast<size_t>(cond.parameter)];
                // A Bool or Trigger may leave the mode out and gets Condition's own default, which
                // still has to pass ModeFits below. For a number the mode must be written.
                const bool isSwitch = param.type == AnimatorParameterType::Bool || param.type == AnimatorParameterType::Trigger;
                if (cj.contains("mode")) {
                    cond.mode = r.Choice<AnimatorConditionMode>(cj["mode"], cf + ".mode",
                                                                {{"True", AnimatorConditionMode::True},
                                                                 {"False", AnimatorConditionMode::False},
                                                                 {"Greater", AnimatorConditionMode::Greater},
                                                                 {"Less", AnimatorConditionMode::Less},
                                                                 {"Equals", AnimatorConditionMode::Equals},
                                                                 {"NotEqual", AnimatorConditionMode::NotEqual}});
                } else if (!isSwitch) {
                    r.Fail(cf + ".mode", std::string("missing; for a ") + AnimatorParameterTypeName(param.type) +
                                             " parameter one of: " + ModesFor(param.type));
                }
                if (!ModeFits(param.type, cond.mode))
                    r.Fail(cf + ".mode", std::string("\"") + ModeName(cond.mode) + "\" does not fit the " +
                                             AnimatorParameterTypeName(param.type) + " parameter \"" + pname +
                                             "\"; one of: " + ModesFor(param.type));
                if (isSwitch) {
                    // Refused rather than ignored, since Holds would never look at it.
                    if (cj.contains("threshold")) r.Fail(cf + ".threshold", "a Bool or Trigger condition has no threshold");
                } else {
                    if (!cj.contains("threshold")) r.Fail(cf + ".threshold", "missing");
                    // Goes into the field that Holds reads for this type; 2.5 for an Int parameter
                    // fails here instead of being cut to 2.
                    if (param.type == AnimatorParameterType::Int) cond.intThreshold = r.Integer(cj["threshold"], cf + ".threshold");
                    else cond.threshold = r.Number(cj["threshold"], cf + ".threshold");
                }
                tr.conditions.push_back(cond);
            }
        }
        // With neither, Holds would be true every time, and the state would be left on its first
        // Advance.
        if (tr.conditions.empty() && !tr.hasExitTime) r.Fail(field, "a transition needs conditions or an exit time");
        return tr;
    };

    for (size_t i = 0; i < states.size(); ++i) {
        const std::string field = "states[" + std::to_string(i) + "]";
        const json& s = states[i];
        r.OnlyKeys(s, {"name", "animation", "clip", "speed", "loop", "transitions"}, field);
        State& state = c->mStates[i];
        // Animator::Enter looks at the animation first and would never reach the clip.
        if (s.contains("animation") && s.contains("clip")) r.Fail(field, "a state plays an animation or a clip, not both");
        if (s.contains("speed")) {
            state.speed = r.Number(s["speed"], field + ".speed");
            // 0 is allowed and holds the state, while its conditions are still tested.
            // Animator::StateScale relies on the sign, as it clamps just the Animator's own speed.
            if (state.speed < 0.0f) r.Fail(field + ".speed", "cannot be negative");
        }
        // Remembered because a missing "loop" means something different for a clip: the state then
        // follows the clip's own wrap.
        const bool loopGiven = s.contains("loop");
        if (loopGiven) state.loop = r.Bool(s["loop"], field + ".loop");
        if (s.contains("animation")) {
            state.animation = r.Text(s["animation"], field + ".animation");
            if (state.animation.empty()) r.Fail(field + ".animation", "cannot be empty (leave the key out for a state that plays nothing)");
            if (rig && !rig->FindAnimation(state.animation))
                r.Fail(field + ".animation", "the rig \"" + c->mSkeleton + "\" has no animation \"" + state.animation + "\"");
        }
        if (s.contains("clip")) {
            std::string clipName = r.Text(s["clip"], field + ".clip");
            std::string error;
            auto clip = ClipLibrary::Shared().TryLoad(clipName, &error);
            if (!clip) r.Fail(field + ".clip", "clip \"" + clipName + "\": " + error);
            // state.loop and the clip's wrap must agree, because exit times follow state.loop
            // while the player is handed the clip. A Loop clip with "loop": false becomes a Once
            // copy; a PingPong clip with "loop": true already repeats and stays PingPong.
            if (!loopGiven) state.loop = Loops(clip->wrapMode());
            else if (state.loop != Loops(clip->wrapMode())) clip = WithWrap(clip, state.loop ? WrapMode::Loop : WrapMode::Once);
            state.clip = std::move(clip);
        }
        if (s.contains("transitions")) {
            // Data order is kept, as Animator::Advance takes the first transition that holds.
            const json& list = r.List(s["transitions"], field + ".transitions");
            for (size_t k = 0; k < list.size(); ++k)
                state.transitions.push_back(readTransition(list[k], field + ".transitions[" + std::to_string(k) + "]", false));
        }
    }

    if (data.contains("anyState")) {
        const json& list = r.List(data["anyState"], "anyState");
        for (size_t k = 0; k < list.size(); ++k)
            c->mAnyState.push_back(readTransition(list[k], "anyState[" + std::to_string(k) + "]", true));
    }

    // Comes after the states, whose names it needs; a wrong name is an error and does not fall
    // back to another state.
    if (data.contains("defaultState")) {
        std::string name = r.Text(data["defaultState"], "defaultState");
        c->mDefaultState = c->FindState(name);
        if (c->mDefaultState < 0) r.Fail("defaultState", "no state \"" + name + "\"");
    }
    return c;
}

// Uses the clip library's asset folder, so controllers and the clips they name come from the same
// place.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    return Load(name, ClipLibrary::Shared().AssetDir());
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name,
                                                                   const std::filesystem::path& assetDir) {
    const std::string label = "anim/controllers/" + name + ".json";
    // Tested before the path is built, because the name becomes part of it.
    if (!AnimationClip::IsPlainName(name))
        throw DataError(label, "", "", "", "controller name \"" + name + "\" is not a plain name (letters, digits, space, _ and -)");
    const std::filesystem::path file = assetDir / "anim" / "controllers" / (name + ".json");
    auto& cache = Cache();
    // Callers share one object per file, so an edited file is not seen until ClearCache. If the
    // reading below throws, nothing is stored and the next Load tries the file again.
    if (auto it = cache.find(file.string()); it != cache.end()) return it->second;
    auto controller = FromJson(SceneLoader::ReadJson(file, label), label, name);
    cache[file.string()] = controller;
    return controller;
}

// Turns DataError alone into a null result; other exceptions pass through. `error` may be null and
// is left as it was on success.
std::shared_ptr<const AnimatorController> AnimatorController::TryLoad(const std::string& name, std::string* error) {
    try {
        return Load(name);
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// An Animator that holds a controller keeps it alive through its shared pointer; only later calls
// to Load read the files again.
void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace Engine
