#pragma once
// Binds component types to their class names and their fields to the names used in
// scene data, so scenes and prefabs are plain JSON. Each component type binds itself at
// the end of its own .cpp, and a field's data name is its member's name (FIELD):
//
//   STICKDUO_COMPONENT(KeyItem, "PickableItem") { type.Field(FIELD(OderPlayerType)); }
//   STICKDUO_COMPONENT_NAMED(UIImage, "Image") { type.Field("sprite", &UIImage::spriteName); }
//   STICKDUO_ENUM(Ease, {"Linear", Ease::Linear}, {"OutBack", Ease::OutBack});
//
// Those lines add a binder to ComponentCatalogue::Main() when the program starts, and
// ComponentRegistry::AddCatalogue applies them all; the order does not matter. The
// libraries holding them are linked whole, or the linker would drop the unreferenced
// registrations.
//
// A subclass takes its base's fields and methods with Inherit("Base") (the second macro
// argument); the base may be registered before or after it, inheritance is resolved by
// name when the registry is first read (an unknown base or a cycle is a logic_error
// naming the registration). A subclass may bind base members directly and rebind a base
// field. Registering a class name twice is a logic_error naming both registrations.
// Methods bound with Method() can be called from data-bound events (DataEvent):
// {"target": "/Door", "call": "Door.Open"}.
//
// Fields are written before Awake; a component reads them in Awake/OnEnable/Start.
#include <functional>
#include <map>
#include <type_traits>
#include <memory>
#include "platform/engine/SourceLocation.h"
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
    // Checks a built component once every object of its scene or prefab exists and its
    // references are resolved; reports a fault with LoadContext::Fail (set ctx.field first).
    using Check = std::function<void(Component&, LoadContext&)>;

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
    void AddCheck(Check c) { mChecks.push_back(std::move(c)); }
    bool HasChecks() const { return !mChecks.empty(); }
    // Runs the checks of this type and of its bases (bases first).
    void RunChecks(Component& c, LoadContext& ctx) const;
    // nullptr when no method of that name is bound.
    const Binder* FindMethod(const std::string& name) const;
    std::vector<std::string> MethodNames() const;
    // Takes every field and method of `base` that this type does not bind itself, and
    // its checks.
    void Inherit(const ComponentType& base);


    // Where the type was registered ("objects/CoinItem.cpp:52"), for error messages.
    const std::string& site() const { return mSite; }
    void site(std::string s) { mSite = std::move(s); }
    // The class named by Inherit(), resolved by the registry; empty when none.
    const std::string& baseName() const { return mBaseName; }
    void baseName(std::string name) { mBaseName = std::move(name); }

private:
    std::string mName;
    std::function<std::unique_ptr<Component>()> mFactory;
    unsigned mHooks;
    Finder mFind;
    std::string mSite;
    std::string mBaseName;
    std::map<std::string, Setter> mSetters;
    std::map<std::string, Binder> mMethods;
    std::vector<Check> mChecks;  // the bases' first
};

class ComponentRegistry;

template <typename T>
class TypeBinding {
public:
    // The bound class, for FIELD(member).
    using Self = T;

    TypeBinding(ComponentType& type, ComponentRegistry& registry) : mType(type), mRegistry(registry) {}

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

    // A check of the built component (its required parts, say), run once the scene or
    // prefab instance is built: `f` reports a fault with ctx.Fail after naming ctx.field.
    TypeBinding& Check(std::function<void(T&, LoadContext&)> f) {
        mType.AddCheck([f = std::move(f)](Component& c, LoadContext& ctx) { f(static_cast<T&>(c), ctx); });
        return *this;
    }
    // Every field and method of the base class registered as `baseName` (before or after
    // this one).
    TypeBinding& Inherit(const std::string& baseName);
    // A rule the built component must meet, tested once every reference of the scene is
    // resolved (fields a level leaves out are tested too): `test` returns "" when it
    // holds, else the fault, which fails the load as a DataError naming `field`.
    TypeBinding& Check(const std::string& field, std::function<std::string(const T&)> test) {
        mType.AddCheck([field, test = std::move(test)](Component& c, LoadContext& ctx) {
            const std::string fault = test(static_cast<const T&>(c));
            if (fault.empty()) return;
            ctx.field = field;
            ctx.Fail(fault);
        });
        return *this;
    }
    // A reference the component cannot work without: bound as a field, and a load that
    // leaves it empty fails naming it.
    template <typename R, typename U>
        requires std::is_base_of_v<U, T>
    TypeBinding& Required(const std::string& name, Ref<R> U::*member) {
        Field(name, member);
        return Check(name, [member](const T& c) {
            return (c.*member).Get() ? std::string() : std::string("required: name the object that holds it");
        });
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
    ComponentRegistry& mRegistry;
};

// Where a registration is written, as "folder/File.cpp:line" relative to src/.
std::string RegistrationSite(const ::Engine::SourceLocation& where);

// The registrations of a set of libraries, collected while the program starts: every
// STICKDUO_COMPONENT, STICKDUO_ENUM and STICKDUO_REGISTRATIONS line adds one binder.
class ComponentCatalogue {
public:
    using Binder = void (*)(ComponentRegistry&, const ::Engine::SourceLocation&);
    struct Entry {
        Binder bind;
        SourceLocation where;
    };
    // The platform's and the game's types: what every scene loads with.
    static ComponentCatalogue& Main();

    void Add(Binder bind, const ::Engine::SourceLocation& where) { mEntries.push_back({bind, where}); }
    const std::vector<Entry>& entries() const { return mEntries; }

    // A static object of a .cpp that adds its binder when the program starts.
    struct Registrar {
        Registrar(ComponentCatalogue& catalogue, Binder bind,
                  const ::Engine::SourceLocation& where = SourceLocation::current()) {
            catalogue.Add(bind, where);
        }
    };

private:
    std::vector<Entry> mEntries;
};

class ComponentRegistry {
public:
    // The registry the game's scenes load with; the host fills it at start-up.
    static ComponentRegistry& Shared();
    // A registry holding ComponentCatalogue::Main() and nothing else, made on first use:
    // what a test or a benchmark loads the game's scenes with.
    static const ComponentRegistry& MainTypes();

    // A class name may be registered once; `where` names the registration in errors.
    template <typename T>
    TypeBinding<T> Register(const std::string& className,
                            const ::Engine::SourceLocation& where = SourceLocation::current()) {
        auto type = std::make_unique<ComponentType>(
            className, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, GameObject::HooksOf<T>(),
            [](const GameObject& go) -> Component* { return go.GetComponent<T>(); });
        ComponentType& ref = *type;
        ref.site(RegistrationSite(where));
        Insert(std::move(type));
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

    // Applies every binder of `catalogue` (a catalogue is added once per registry).
    void AddCatalogue(const ComponentCatalogue& catalogue);

    // Find and TypeNames first resolve the pending Inherit() calls (see above).
    const ComponentType* Find(const std::string& className) const;
    bool Has(const std::string& className) const { return Find(className) != nullptr; }
    std::vector<std::string> TypeNames() const;

private:
    void Insert(std::unique_ptr<ComponentType> type);
    // Gives every subclass its bases' fields and methods, bases first.
    void ResolveInheritance() const;

    std::map<std::string, std::unique_ptr<ComponentType>> mTypes;
    // Types whose Inherit() has not been applied yet.
    mutable std::vector<ComponentType*> mPending;

    template <typename T>
    friend class TypeBinding;
};

template <typename T>
TypeBinding<T>& TypeBinding<T>::Inherit(const std::string& baseName) {
    mType.baseName(baseName);
    mRegistry.mPending.push_back(&mType);
    return *this;
}

}  // namespace Engine

// A field whose data name is the member's name: type.Field(FIELD(speed)).
#define FIELD(member) #member, &std::remove_reference_t<decltype(type)>::Self::member

#define STICKDUO_CAT_(a, b) a##b
#define STICKDUO_CAT(a, b) STICKDUO_CAT_(a, b)

// Binds component class `Type` as `name` (and Inherit(base) unless base is "") in
// `catalogue`; the block that follows is the binder, with `type` the TypeBinding<Type>.
#define STICKDUO_COMPONENT_IN(catalogue, Type, name, base) \
    STICKDUO_COMPONENT_IN_(catalogue, Type, name, base, STICKDUO_CAT(stickDuoBind, __COUNTER__))
#define STICKDUO_COMPONENT_IN_(catalogue, Type, name, base, id)                                              \
    static void id(::Engine::TypeBinding<Type>& type);                                                      \
    static const ::Engine::ComponentCatalogue::Registrar STICKDUO_CAT(id, Registrar)(                       \
        catalogue, [](::Engine::ComponentRegistry& registry, const ::Engine::SourceLocation& where) {           \
            auto type = registry.Register<Type>(name, where);                                               \
            if (*(base)) type.Inherit(base);                                                                 \
            id(type);                                                                                        \
        });                                                                                                  \
    static void id([[maybe_unused]] ::Engine::TypeBinding<Type>& type)

// STICKDUO_COMPONENT(Type) or STICKDUO_COMPONENT(Type, "Base") { type.Field(...)...; }:
// the class registered under its own name in the main catalogue.
#define STICKDUO_COMPONENT(Type, ...) \
    STICKDUO_COMPONENT_IN(::Engine::ComponentCatalogue::Main(), Type, #Type, "" __VA_ARGS__)
// The same with a data name other than the class's: STICKDUO_COMPONENT_NAMED(UIImage, "Image").
#define STICKDUO_COMPONENT_NAMED(Type, name, ...) \
    STICKDUO_COMPONENT_IN(::Engine::ComponentCatalogue::Main(), Type, name, "" __VA_ARGS__)

// The data names of enumeration E's values: STICKDUO_ENUM(E, {"A", E::A}, {"B", E::B});
#define STICKDUO_ENUM(E, ...)                                                                           \
    static const ::Engine::ComponentCatalogue::Registrar STICKDUO_CAT(stickDuoEnum, __COUNTER__)(       \
        ::Engine::ComponentCatalogue::Main(),                                                           \
        [](::Engine::ComponentRegistry& registry, const ::Engine::SourceLocation&) {                        \
            registry.Enum<E>({__VA_ARGS__});                                                            \
        })

// Registrations that are not one class's (computed enum tables, several types sharing
// helpers): STICKDUO_REGISTRATIONS { registry.Register<...>(...); }
#define STICKDUO_REGISTRATIONS STICKDUO_REGISTRATIONS_(STICKDUO_CAT(stickDuoRegistrations, __COUNTER__))
#define STICKDUO_REGISTRATIONS_(id)                                                                      \
    static void id(::Engine::ComponentRegistry& registry);                                               \
    static const ::Engine::ComponentCatalogue::Registrar STICKDUO_CAT(id, Registrar)(                    \
        ::Engine::ComponentCatalogue::Main(),                                                            \
        [](::Engine::ComponentRegistry& registry, const ::Engine::SourceLocation&) { id(registry); });       \
    static void id([[maybe_unused]] ::Engine::ComponentRegistry& registry)
