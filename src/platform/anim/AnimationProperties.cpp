/*
 * Keeps a process-wide table from property name to a getter and setter pair, through which a
 * GameObject's values are read and written as floats. The table fills itself with the transform
 * and active-flag entries on first use, and Register adds to it or overwrites entries. Find hands
 * out pointers into that same table, so the container must keep its elements in place.
 */
#include "platform/anim/AnimationProperties.h"

#include <map>

#include "platform/engine/GameObject.h"

namespace Engine {
namespace {

using Accessor = AnimationProperties::Accessor;

// One transform axis as a property: reads the vector, changes one component.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3), float Vector3::*Field>
Accessor AxisOf() {
    return {[](GameObject* go) { return (go->transform().*Get)().*Field; },
            [](GameObject* go, float v) {
                // The setter takes and returns whole vectors, so the current one is read first and
                // the other two components go back unchanged.
                Vector3 value = (go->transform().*Get)();
                value.*Field = v;
                (go->transform().*Set)(value);
            },
            false};
}

std::map<std::string, Accessor> BuiltIn() {
    std::map<std::string, Accessor> m;
    m["localPosition.x"] = AxisOf<&Transform::localPosition, &Transform::localPosition, &Vector3::x>();
    m["localPosition.y"] = AxisOf<&Transform::localPosition, &Transform::localPosition, &Vector3::y>();
    m["localPosition.z"] = AxisOf<&Transform::localPosition, &Transform::localPosition, &Vector3::z>();
    m["localScale.x"] = AxisOf<&Transform::localScale, &Transform::localScale, &Vector3::x>();
    m["localScale.y"] = AxisOf<&Transform::localScale, &Transform::localScale, &Vector3::y>();
    m["localRotation"] = {[](GameObject* go) { return go->transform().localRotation(); },
                          [](GameObject* go, float v) { go->transform().localRotation(v); }, false};
    // A flag travels as 0 or 1; a curve value of 0.49 switches the object off and 0.5 switches it
    // on.
    m["active"] = {[](GameObject* go) { return go->activeSelf() ? 1.0f : 0.0f; },
                   [](GameObject* go, float v) { go->SetActive(v >= 0.5f); }, true};
    return m;
}

// Being built on first call, the table is ready even for a Register made during static
// initialisation.
std::map<std::string, Accessor>& Table() {
    static std::map<std::string, Accessor> table = BuiltIn();
    return table;
}

}  // namespace

void AnimationProperties::Register(const std::string& name, Getter get, Setter set, bool stepped) {
    // Creates the entry or reuses the existing one; std::map never moves its nodes, so pointers
    // from Find survive later insertions.
    Accessor& a = Table()[name];
    a.get = std::move(get);
    a.set = std::move(set);
    a.stepped = stepped;
}

const AnimationProperties::Accessor* AnimationProperties::Find(const std::string& name) {
    auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationProperties::Names() {
    std::vector<std::string> out;
    for (auto& [name, accessor] : Table()) out.push_back(name);
    return out;
}

}  // namespace Engine
