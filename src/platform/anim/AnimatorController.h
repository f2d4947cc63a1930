#pragma once
// What an Animator runs: its parameters with their defaults, its states (each plays a
// skeleton animation or an animation clip) and the transitions between them. Read
// once from a file and shared, never changed after loading.
//
// Controller file (assets/anim/controllers/<name>.json, comments allowed):
//   { "name": "Fire",                      optional; when given it must be the file's name
//     "skeleton": "stickman",              optional rig: animation names are checked against it
//     "parameters": [ { "name": "Lit", "type": "Bool", "default": true },
//                     { "name": "Heat", "type": "Float" },         Float | Int | Bool | Trigger
//                     { "name": "Poke", "type": "Trigger" } ],     default 0 / false
//     "defaultState": "Burn",              optional; default: the first state
//     "states": [
//       { "name": "Burn",
//         "animation": "idle",             a skeleton animation on track 0, or
//         "clip": "FireArrow",             an animation clip (assets/anim/<clip>.json), or neither
//         "speed": 1,                      multiplies the Animator's speed (>= 0)
//         "loop": true,                    default: true for an animation, the clip's wrap for a clip
//         "transitions": [ <transition>, ... ] } ],
//     "anyState": [ <transition>, ... ] }  taken from whatever state plays
//   <transition>:
//     { "to": "Out",
//       "conditions": [ { "parameter": "Lit", "mode": "False" },          all must hold
//                       { "parameter": "Heat", "mode": "Less", "threshold": 0.5 } ],
//       "exitTime": 0.9,                   optional normalised time (1 = one pass of the state)
//       "canTransitionToSelf": false }     Any State only: may restart the state playing
//   Condition modes by parameter type: Bool True | False; Trigger True (the default, and the
//   trigger is reset when the transition is taken); Float Greater | Less; Int Equals |
//   NotEqual | Greater | Less. Greater and Less are strict; an Int threshold is an integer.
//   A transition needs conditions, an exit time, or both.
// Every fault (unknown key, parameter or state, a mode that does not fit its parameter,
// a missing clip or rig animation) is a DataError naming the file and the field
// ("states[2].transitions[0].conditions[1].mode").
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameterType.h"

namespace Engine {

enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEqual };

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;  // Bool and Trigger
    };
    struct Condition {
        int parameter = -1;  // index into parameters()
        AnimatorConditionMode mode = AnimatorConditionMode::True;
        float threshold = 0.0f;  // Float parameters
        int intThreshold = 0;    // Int parameters
    };
    struct Transition {
        int destination = -1;               // index into states()
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 0.0f;              // normalised time of the state it leaves
        bool canTransitionToSelf = false;   // Any State transitions only
    };
    struct State {
        std::string name;
        std::string animation;                      // skeleton animation, "" when none
        std::shared_ptr<const AnimationClip> clip;  // or a clip, its wrap mode matching `loop`
        float speed = 1.0f;
        bool loop = true;
        std::vector<Transition> transitions;  // in priority order
    };

    // The controller's name and the file it came from ("anim/controllers/Fire.json"),
    // for messages.
    const std::string& name() const { return mName; }
    const std::string& file() const { return mFile; }
    // The rig its animation names were checked against, "" when none was given.
    const std::string& skeleton() const { return mSkeleton; }
    const std::vector<Parameter>& parameters() const { return mParameters; }
    const std::vector<State>& states() const { return mStates; }
    const std::vector<Transition>& anyStateTransitions() const { return mAnyState; }
    int defaultState() const { return mDefaultState; }
    // Index of a parameter / state by name, -1 when there is none.
    int FindParameter(std::string_view parameterName) const;
    int FindState(std::string_view stateName) const;

    // Parses a controller file's content; `label` names the file in errors and
    // `expectedName` is the name it was loaded by ("" to skip the check). Clips are
    // read through ClipLibrary::Shared(), rigs through SkeletonLibrary::Default().
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data, const std::string& label,
                                                              const std::string& expectedName = {});
    // The controller `name` from <assetDir>/anim/controllers/<name>.json, read and
    // checked on first use and then shared. The one-argument form reads from the clip
    // library's asset folder (the installed scene loader's, else the shipped assets).
    // Throws DataError for a name that is not plain, a missing file or broken data
    // (nothing is cached then).
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);
    static std::shared_ptr<const AnimatorController> Load(const std::string& name, const std::filesystem::path& assetDir);
    // As Load, but nullptr with `error` set instead of throwing.
    static std::shared_ptr<const AnimatorController> TryLoad(const std::string& name, std::string* error = nullptr);
    // Forgets every controller read so far (tools that reload data, tests).
    static void ClearCache();

private:
    AnimatorController() = default;

    std::string mName;
    std::string mFile;
    std::string mSkeleton;
    std::vector<Parameter> mParameters;
    std::vector<State> mStates;
    std::vector<Transition> mAnyState;
    int mDefaultState = 0;
    std::map<std::string, int, std::less<>> mParameterIndex;
    std::map<std::string, int, std::less<>> mStateIndex;
};

}  // namespace Engine
