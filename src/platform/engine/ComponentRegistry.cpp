#include "platform/engine/ComponentRegistry.h"

namespace Engine {

void ComponentType::SetField(Component& c, const std::string& field, const nlohmann::json& value, LoadContext& ctx) const {
    auto it = mSetters.find(field);
    std::string previous = ctx.field;
    ctx.field = field;
    if (it == mSetters.end()) {
        std::string known;
        for (auto& name : FieldNames()) known += (known.empty() ? "" : ", ") + name;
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

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    return registry;
}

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
