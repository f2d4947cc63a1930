/*
 * Looks up component types by class name, and their setters and method binders by data name.
 * Loading finds a ComponentType in the registry and then calls SetField for each value, which runs
 * the setter bound at registration. The tables are ordered maps, so the name lists come out
 * sorted.
 */
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

void ComponentType::SetField(Component& c, const std::string& field, const nlohmann::json& value, LoadContext& ctx) const {
    auto it = mSetters.find(field);
    // ctx.field names the field during the setter, so an error raised inside it points at the
    // right place. The old name is put back only on success; after a throw the failing field's
    // name remains.
    std::string previous = ctx.field;
    ctx.field = field;
    if (it == mSetters.end()) {
        std::string known;
        for (auto& name : FieldNames()) known += (known.empty() ? "" : ", ") + name;
        // Fail has to throw here, because the code below dereferences the iterator.
        ctx.Fail("unknown field; " + mName + " has: " + known);
    }
    it->second(c, value, ctx);
    ctx.field = previous;
}

std::vector<std::string> ComponentType::FieldNames() const {
    std::vector<std::string> out;
    for (auto& [name, setter] : mSetters) out.push_back(name);
    return out;
}

const ComponentType::Binder* ComponentType::FindMethod(const std::string& name) const {
    auto it = mMethods.find(name);
    return it == mMethods.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentType::MethodNames() const {
    std::vector<std::string> out;
    for (auto& [name, binder] : mMethods) out.push_back(name);
    return out;
}

void ComponentType::Inherit(const ComponentType& base) {
    // insert() keeps what this type already binds: a subclass may rebind a base field.
    mSetters.insert(base.mSetters.begin(), base.mSetters.end());
    mMethods.insert(base.mMethods.begin(), base.mMethods.end());
}

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    return registry;
}

// The registry keeps ownership of the result. Registering the same class name again replaces the
// type and leaves earlier pointers dangling.
const ComponentType* ComponentRegistry::Find(const std::string& className) const {
    auto it = mTypes.find(className);
    return it == mTypes.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (auto& [name, type] : mTypes) out.push_back(name);
    return out;
}

}  // namespace Engine
