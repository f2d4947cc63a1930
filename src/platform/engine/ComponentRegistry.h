#pragma once
// Binds component types to their class names and their fields to the names used in
// scene data, so scenes and prefabs are plain JSON:
//
//   registry.Register<CoinItem>("CoinItem").Field("value", &CoinItem::value).Field("target", &CoinItem::target);
//   registry.Enum<Ease>({{"Linear", Ease::Linear}, {"OutBack", Ease::OutBack}});
//
// Fields are written before Awake; a component reads them in Awake/OnEnable/Start.
#include <functional>
#include <map>
#include <memory>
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

    ComponentType(std::string name, std::function<std::unique_ptr<Component>()> factory, unsigned hooks)
        : mName(std::move(name)), mFactory(std::move(factory)), mHooks(hooks) {}

    const std::string& name() const { return mName; }
    unsigned hooks() const { return mHooks; }
    std::unique_ptr<Component> Create() const { return mFactory(); }
    // Sets one field; an unknown name is a DataError that lists the known ones.
    void SetField(Component& c, const std::string& field, const nlohmann::json& value, LoadContext& ctx) const;
    bool HasField(const std::string& field) const { return mSetters.count(field) > 0; }
    std::vector<std::string> FieldNames() const;

    void AddSetter(std::string field, Setter s) { mSetters[std::move(field)] = std::move(s); }

private:
    std::string mName;
    std::function<std::unique_ptr<Component>()> mFactory;
    unsigned mHooks;
    std::map<std::string, Setter> mSetters;
};

template <typename T>
class TypeBinding {
public:
    explicit TypeBinding(ComponentType& type) : mType(type) {}

    template <typename M>
    TypeBinding& Field(const std::string& name, M T::*member) {
        mType.AddSetter(name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        });
        return *this;
    }
    // A field with its own reader (a computed or validated value).
    TypeBinding& Custom(const std::string& name, std::function<void(T&, const nlohmann::json&, LoadContext&)> f) {
        mType.AddSetter(name, [f = std::move(f)](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            f(static_cast<T&>(c), j, ctx);
        });
        return *this;
    }

private:
    ComponentType& mType;
};

class ComponentRegistry {
public:
    // The registry the game's scenes load with; the host fills it at start-up.
    static ComponentRegistry& Shared();

    template <typename T>
    TypeBinding<T> Register(const std::string& className) {
        auto type = std::make_unique<ComponentType>(
            className, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, GameObject::HooksOf<T>());
        ComponentType& ref = *type;
        mTypes[className] = std::move(type);
        ref.AddSetter("enabled", [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            bool v = true;
            FieldCodec<bool>::Read(j, v, ctx);
            c.enabled(v);
        });
        return TypeBinding<T>(ref);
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

}  // namespace Engine
