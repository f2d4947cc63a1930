/*
 * Turns the registrations collected at program start into a table of component types, through
 * which scene data sets fields and looks up callable methods by name. AddCatalogue runs each
 * binder, and Insert stores the resulting type under its unique class name. Base classes are
 * recorded only by name at that stage; the first Find or TypeNames afterwards copies the bases'
 * setters, methods and checks into the subclasses. A lookup on a type therefore needs no walk up
 * its bases.
 */
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

void ComponentType::SetField(Component& c, const std::string& field, const nlohmann::json& value, LoadContext& ctx) const {
    auto it = mSetters.find(field);
    std::string previous = ctx.field;
    // Set before the lookup so that a failure, here or inside the setter, names this field; the
    // caller's value is put back after a successful set.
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

// The pointer refers into the map, whose nodes don't move when other methods are added.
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
    // Checks have no names to override, so all are taken, and placed in front: base [a] and own
    // [b] give [a, b].
    mChecks.insert(mChecks.begin(), base.mChecks.begin(), base.mChecks.end());
}

void ComponentType::RunChecks(Component& c, LoadContext& ctx) const {
    for (const Check& check : mChecks) {
        // A field name left by one check must not be blamed for the next one's fault.
        ctx.field.clear();
        check(c, ctx);
    }
    ctx.field.clear();
}

ComponentRegistry& ComponentRegistry::Shared() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentRegistry& ComponentRegistry::MainTypes() {
    static const ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();  // kept to the end: scenes may be torn down after statics
        r->AddCatalogue(ComponentCatalogue::Main());
        return r;
    }();
    return *registry;
}

std::string RegistrationSite(const SourceLocation& where) {
    std::string file = where.file_name();
    // Relative to the source tree's top folder (src/ or tests/), whatever the build's paths.
    for (const char* top : {"/src/", "/tests/"}) {
        // The last match counts, so a parent folder also called src does no harm. "/src/" is cut
        // whole and "/tests/" keeps its name: "/w/src/objects/CoinItem.cpp" gives
        // "objects/CoinItem.cpp", "/w/tests/A.cpp" gives "tests/A.cpp".
        size_t at = file.rfind(top);
        if (at != std::string::npos) {
            file = file.substr(at + (std::string(top) == "/src/" ? 5 : 1));
            break;
        }
    }
    return file + ":" + std::to_string(where.line());
}

// Built on first call, so registrars in other .cpp files can add to it whatever order their
// statics are initialised in.
ComponentCatalogue& ComponentCatalogue::Main() {
    static ComponentCatalogue catalogue;
    return catalogue;
}

void ComponentRegistry::AddCatalogue(const ComponentCatalogue& catalogue) {
    for (const auto& entry : catalogue.entries()) entry.bind(*this, entry.where);
}

void ComponentRegistry::Insert(std::unique_ptr<ComponentType> type) {
    // Reserves an empty slot, filled below; for a duplicate name the existing entry stays
    // untouched and supplies the first site for the message.
    auto [it, inserted] = mTypes.try_emplace(type->name());
    if (!inserted) {
        throw std::logic_error("component type \"" + type->name() + "\" registered twice: at " + it->second->site() +
                               " and at " + type->site());
    }
    it->second = std::move(type);
}

void ComponentRegistry::ResolveInheritance() const {
    if (mPending.empty()) return;
    std::vector<ComponentType*> pending = std::move(mPending);
    mPending.clear();
    // Depth first along the base names: a base takes its own bases before it is copied.
    std::map<const ComponentType*, bool> done;  // false while on the current chain
    std::function<void(ComponentType&, std::string)> resolve = [&](ComponentType& type, std::string chain) {
        auto state = done.find(&type);
        if (state != done.end()) {
            // Still on the current chain, so the names loop, as in A -> B -> A.
            if (!state->second) {
                throw std::logic_error("component types inherit in a cycle: " + chain + " (registered at " +
                                       type.site() + ")");
            }
            return;
        }
        if (type.baseName().empty()) return;
        done[&type] = false;
        auto base = mTypes.find(type.baseName());
        if (base == mTypes.end()) {
            throw std::logic_error("component type \"" + type.name() + "\" (registered at " + type.site() +
                                   ") inherits \"" + type.baseName() + "\", which is not registered");
        }
        // The base must be complete before it is copied: with C -> B -> A, B takes A's fields
        // first, and C then gets both from B.
        resolve(*base->second, chain + " -> " + base->second->name());
        type.Inherit(*base->second);
        done[&type] = true;
    };
    for (ComponentType* type : pending) resolve(*type, type->name());
}

const ComponentType* ComponentRegistry::Find(const std::string& className) const {
    ResolveInheritance();
    auto it = mTypes.find(className);
    return it == mTypes.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    ResolveInheritance();
    std::vector<std::string> out;
    for (auto& [name, type] : mTypes) out.push_back(name);
    return out;
}

}  // namespace Engine
