#pragma once
// The rig, skin and animation fields of the skeleton components (SkeletonAnimation,
// SkeletonView), for the .cpp files that register them. The rig is loaded while the
// scene is built and the skin and animation names are checked against it, so a typo
// fails the scene load naming the object and field.
#include <string>

#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

// Where a component type keeps the names that must exist in its rig, and what data
// calls them.
template <typename T>
struct RigNames {
    std::string T::*skin;
    const char* skinField;
    std::string T::*animation;
    const char* animationField;
};

// The names a component's fields give are checked once the whole object is read
// (fields come in any order), against the rig it names.
template <typename T>
void CheckRigNamesLater(T& c, const RigNames<T>& names, LoadContext& ctx) {
    T* component = &c;
    ctx.Defer([component, names](LoadContext& later) {
        std::string error;
        later.field = "skeletonData";
        auto& library = SkeletonLibrary::Default();
        if (!library.TryLoad(component->skeletonData, &error)) later.Fail("skeleton \"" + component->skeletonData + "\": " + error);
        auto data = library.Load(component->skeletonData);
        const std::string& skin = component->*names.skin;
        if (!skin.empty() && !data->FindSkin(skin)) {
            later.field = names.skinField;
            later.Fail("skeleton \"" + component->skeletonData + "\" has no skin \"" + skin + "\"");
        }
        const std::string& animation = component->*names.animation;
        if (!animation.empty() && !data->FindAnimation(animation)) {
            later.field = names.animationField;
            later.Fail("skeleton \"" + component->skeletonData + "\" has no animation \"" + animation + "\"");
        }
    });
}

// The rig, skin and animation fields, each read as a name and checked later.
template <typename T>
TypeBinding<T>& BindRigFields(TypeBinding<T>& b, const RigNames<T>& names) {
    auto name = [names](std::string T::*member) {
        return [member, names](T& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<std::string>::Read(j, c.*member, ctx);
            CheckRigNamesLater(c, names, ctx);
        };
    };
    return b.Custom("skeletonData", name(&T::skeletonData))
        .Custom(names.skinField, name(names.skin))
        .Custom(names.animationField, name(names.animation));
}

}  // namespace Engine
