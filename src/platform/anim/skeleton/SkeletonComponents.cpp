/*
 * Binds the skeleton components to the names used in scene data. RigFields reads the rig, skin and
 * animation names and queues CheckNamesLater for each, and the deferred check loads the rig and
 * looks the names up in it. The other fields are bound directly, and one colour channel becomes an
 * animatable property.
 */
#include "platform/anim/skeleton/SkeletonComponents.h"

#include "platform/anim/AnimationProperties.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/anim/skeleton/SkeletonView.h"
#include "platform/engine/GameObject.h"

namespace Engine {
namespace {

// Where a component type keeps the names that must exist in its rig, and what data
// calls them.
template <typename T>
struct RigNames {
    // Pointers to members let one check serve both components, whose skin and animation fields
    // have different names.
    std::string T::*skin;
    const char* skinField;
    std::string T::*animation;
    const char* animationField;
};

// The names a component's fields give are checked once the whole object is read
// (fields come in any order), against the rig it names.
template <typename T>
void CheckNamesLater(T& c, const RigNames<T>& names, LoadContext& ctx) {
    // The deferred check keeps this raw pointer, so the component must still be at the same
    // address when the check runs.
    T* component = &c;
    ctx.Defer([component, names](LoadContext& later) {
        std::string error;
        // Errors are reported under the rig's field until a skin or animation check below switches
        // to its own.
        later.field = "skeletonData";
        auto& library = SkeletonLibrary::Default();
        if (!library.TryLoad(component->skeletonData, &error)) later.Fail("skeleton \"" + component->skeletonData + "\": " + error);
        auto data = library.Load(component->skeletonData);
        const std::string& skin = component->*names.skin;
        // An empty name is a valid choice (the default skin, or no animation), so it is not looked
        // up.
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
TypeBinding<T>& RigFields(TypeBinding<T>& b, const RigNames<T>& names) {
    // Makes the reader for one of the three fields. Each read queues its own check, so an object
    // that gives all three is checked three times, each time against the final values.
    auto name = [names](std::string T::*member) {
        return [member, names](T& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<std::string>::Read(j, c.*member, ctx);
            CheckNamesLater(c, names, ctx);
        };
    };
    return b.Custom("skeletonData", name(&T::skeletonData))
        .Custom(names.skinField, name(names.skin))
        .Custom(names.animationField, name(names.animation));
}

}  // namespace

void RegisterSkeletonComponents(ComponentRegistry& registry) {
    auto world = registry.Register<SkeletonAnimation>("SkeletonAnimation");
    // The cast is needed because a pointer to an inherited member has the base class's type, while
    // the binding is for the derived one.
    world.Field("sortingLayer", static_cast<std::string SkeletonAnimation::*>(&SkeletonAnimation::sortingLayer))
        .Field("orderInLayer", static_cast<int SkeletonAnimation::*>(&SkeletonAnimation::orderInLayer));
    RigFields(world, {&SkeletonAnimation::initialSkinName, "initialSkinName", &SkeletonAnimation::animationName, "animationName"})
        .Field("loop", &SkeletonAnimation::loop)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("useUnscaledTime", &SkeletonAnimation::useUnscaledTime)
        .Field("flipX", &SkeletonAnimation::flipX)
        .Field("color", &SkeletonAnimation::color);

    auto view = registry.Register<SkeletonView>("SkeletonView");
    RigFields(view, {&SkeletonView::skin, "skin", &SkeletonView::animation, "animation"})
        .Field("loop", &SkeletonView::loop)
        .Field("timeScale", &SkeletonView::timeScale)
        .Field("unscaledTime", &SkeletonView::unscaledTime)
        .Field("flipX", &SkeletonView::flipX)
        .Field("zoom", &SkeletonView::zoom)
        .Field("figurePivot", &SkeletonView::figurePivot)
        .Field("color", static_cast<Color SkeletonView::*>(&SkeletonView::color))
        .Field("raycastTarget", static_cast<bool SkeletonView::*>(&SkeletonView::raycastTarget));

    // A model faded by an intro clip, as an Image is.
    AnimationProperties::Register(
        "SkeletonView.color.a",
        [](GameObject* go) {
            // An object without a SkeletonView reads as 0, and writing to it does nothing.
            auto* v = go->GetComponent<SkeletonView>();
            return v ? v->color.a : 0.0f;
        },
        [](GameObject* go, float a) {
            if (auto* v = go->GetComponent<SkeletonView>()) v->color.a = a;
        });
}

}  // namespace Engine
