#pragma once
// The properties a clip's curves can drive, by name. Built in:
//   "localPosition.x", "localPosition.y", "localPosition.z"   world units
//   "localRotation"                                            degrees
//   "localScale.x", "localScale.y"
//   "active"                                                   the object's own active flag
//                                                              (always stepped; on when >= 0.5)
// Other modules add theirs at start-up, before any clip is loaded, e.g.
//   AnimationProperties::Register("SpriteRenderer.color.a",
//       [](GameObject* go) { auto* r = go->GetComponent<SpriteRenderer>(); return r ? r->color.a : 0.0f; },
//       [](GameObject* go, float a) { if (auto* r = go->GetComponent<SpriteRenderer>()) r->color.a = a; });
// A setter is called with the curve's value each time the property is sampled and the
// getter reports a different value; it must cope with an object that lacks its
// component (do nothing).
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class AnimationProperties {
public:
    using Getter = std::function<float(GameObject*)>;
    using Setter = std::function<void(GameObject*, float)>;

    struct Accessor {
        Getter get;
        Setter set;
        bool stepped = false;  // discrete values: sampled as Step whatever the curve says
    };

    // Adds or replaces the property `name`. Names are case-sensitive.
    static void Register(const std::string& name, Getter get, Setter set, bool stepped = false);
    // The accessor of `name`, or nullptr. The pointer stays valid for the process
    // (re-registering a name updates it in place).
    static const Accessor* Find(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace Engine
