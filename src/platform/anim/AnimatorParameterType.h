#pragma once
// The kinds of value an Animator parameter holds. A trigger is a bool that a transition
// resets when it is taken (it fires once).
namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// "Float", "Int", "Bool", "Trigger": the names controller files use.
inline const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

}  // namespace Engine
