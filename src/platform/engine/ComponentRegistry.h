#pragma once
// Binds component types to their class names and their fields to the names used in
// scene data, so scenes and prefabs are plain JSON:
//
//   registry.Register<CoinItem>("CoinItem").Field("value", &CoinItem::value).Field("target", &CoinItem::target);
//   registry.Enum<Ease>({{"Linear", Ease::Linear}, {"OutBack", Ease::OutBack}});
//
// A subclass takes its base's fields and methods with Inherit("Base") (register the base
// first) and may bind base members directly. Methods bound with Method() can be called
// from data-bound events (DataEvent): {"target": "/Door", "call": "Door.Open"}.
//
// Fields are written before Awake; a component reads them in Awake/OnEnable/Start.
#include <functional>
#include <map>
#include <type_traits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace Engine {

class ComponentType {
public:
    using Setter = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
    // Reads a call's argument at load time and returns the call to make later.
    using Call = std::function<void(Component&)>;
    using Binder = std::function<Call(const nlohmann::json& arg, LoadContext&)>;
    using Finder = std::function<Component*(const GameObject&)>;

    ComponentType(std::string name, std::function<std::unique_ptr<Component>()> factory, unsigned hooks,
                  Finder finder)
        : mName(std::move(name)), mFactory(std::move(factory)), mHooks(hooks), mFind(std::move(finder)) {}

    const std::string& name() const { return mName; }
    unsigned hooks() const { return mHooks; }
    std::unique_ptr<Component> Create() const { return mFactory(); }
    // Sets one field; an unknown name is a DataError that lists the known ones.
    void SetField(Component& c, const std::string& field, const nlohmann::json& value, LoadContext& ctx) const;
    bool HasField(const std::string& field) const { return mSetters.count(field) > 0; }
    std::vector<std::string> FieldNames() const;

    void AddSetter(std::string field, Setter s) { mSetters[std::move(field)] = std::move(s); }

    // The first component of this type (or a subclass) on `go`, or nullptr.
    Component* FindOn(const GameObject& go) const { return mFind(go); }
    void AddMethod(std::string name, Binder b) { mMethods[std::move(name)] = std::move(b); }
    // nullptr when no method of that name is bound.
    const Binder* FindMethod(const std::string& name) const;
    std::vector<std::string> MethodNames() const;
    // Takes every field and method of `base` that this type does not bind itself.
    void Inherit(const ComponentType& base);

private:
    std::string mName;
    std::function<std::unique_ptr<Component>()> mFactory;
    unsigned mHooks;
    Finder mFind;
    std::map<std::string, Setter> mSetters;
    std::map<std::string, Binder> mMethods;
};

class ComponentRegistry;

template <typename T>
class TypeBinding {
public:
    TypeBinding(ComponentType& type, const ComponentRegistry& registry) : mType(type), mRegistry(registry) {}

    // A member of T or of one of its bases.
    template <typename M, typename U>
        requires std::is_base_of_v<U, T>
    TypeBinding& Field(const std::string& name, M U::*member) {
        mType.AddSetter(name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        });
        return *this;
    }

    // A method data-bound events may call: no argument, or one read like a field.
    template <typename U>
        requires std::is_base_of_v<U, T>
    TypeBinding& Method(const std::string& name, void (U::*method)()) {
        mType.AddMethod(name, [method](const nlohmann::json&, LoadContext&) -> ComponentType::Call {
            return [method](Component& c) { (static_cast<T&>(c).*method)(); };
        });
        return *this;
    }
    template <typename U, typename A>
        requires std::is_base_of_v<U, T>
    TypeBinding& Method(const std::string& name, void (U::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        mType.AddMethod(name, [method](const nlohmann::json& j, LoadContext& ctx) -> ComponentType::Call {
            Arg value{};
            FieldCodec<Arg>::Read(j, value, ctx);
            return [method, value](Component& c) { (static_cast<T&>(c).*method)(value); };
        });
        return *this;
    }

    // Every field and method of the registered base `baseName`.
    TypeBinding& Inherit(const std::string& baseName);
    // A field with its own reader (a computed or validated value).
    TypeBinding& Custom(const std::string& name, std::function<void(T&, const nlohmann::json&, LoadContext&)> f) {
        mType.AddSetter(name, [f = std::move(f)](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            f(static_cast<T&>(c), j, ctx);
        });
        return *this;
    }

private:
    ComponentType& mType;
    const ComponentRegistry& mRegistry;
};

class ComponentRegistry {
public:
    // The registry the game's scenes load with; the host fills it at start-up.
    static ComponentRegistry& Shared();

    template <typename T>
    TypeBinding<T> Register(const std::string& className) {
        auto type = std::make_unique<ComponentType>(
            className, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, GameObject::HooksOf<T>(),
            [](const GameObject& go) -> Component* { return go.GetComponent<T>(); });
        ComponentType& ref = *type;
        mTypes[className] = std::move(type);
        ref.AddSetter("enabled", [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            bool v = true;
            FieldCodec<bool>::Read(j, v, ctx);
            c.enabled(v);
        });
        return TypeBinding<T>(ref, *this);
    }

    template <typename E>
    void Enum(std::vector<std::pair<std::string, E>> names) {
        EnumNames<E>::Table() = std::move(names);
    }

    const ComponentType* Find(const std::string& className) const;
    bool Has(const std::string& className) const { return Find(className) != nullptr; }
    std::vector<std::string> TypeNames() const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>> mTypes;
};

template <typename T>
TypeBinding<T>& TypeBinding<T>::Inherit(const std::string& baseName) {
    const ComponentType* base = mRegistry.Find(baseName);
    if (!base) throw std::logic_error("Inherit(\"" + baseName + "\"): register the base type first");
    mType.Inherit(*base);
    return *this;
}

}  // namespace Engine
