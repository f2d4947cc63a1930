#include "platform/anim/skeleton/SkeletonComponents.h"

#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/anim/skeleton/SkeletonView.h"

namespace Engine {
namespace {

// The names a component's fields give are checked once the whole object is read
// (fields come in any order), against the rig it names.
template <typename T>
void CheckNamesLater(T& c, LoadContext& ctx) {
    T* component = &c;
    ctx.Defer([component](LoadContext& later) {
        std::string error;
        later.field = "skeletonData";
        auto& library = SkeletonLibrary::Default();
        if (!library.TryLoad(component->skeletonData, &error)) later.Fail("skeleton \"" + component->skeletonData + "\": " + error);
        auto data = library.Load(component->skeletonData);
        if (!component->initialSkinName.empty() && !data->FindSkin(component->initialSkinName)) {
            later.field = "initialSkinName";
            later.Fail("skeleton \"" + component->skeletonData + "\" has no skin \"" + component->initialSkinName + "\"");
        }
        if (!component->animationName.empty() && !data->FindAnimation(component->animationName)) {
            later.field = "animationName";
            later.Fail("skeleton \"" + component->skeletonData + "\" has no animation \"" + component->animationName + "\"");
        }
    });
}

template <typename T>
TypeBinding<T>& SkeletonFields(TypeBinding<T>& b) {
    auto name = [](std::string T::*member) {
        return [member](T& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<std::string>::Read(j, c.*member, ctx);
            CheckNamesLater(c, ctx);
        };
    };
    return b.Custom("skeletonData", name(&T::skeletonData))
        .Custom("initialSkinName", name(&T::initialSkinName))
        .Custom("animationName", name(&T::animationName))
        .Field("loop", &T::loop)
        .Field("timeScale", &T::timeScale)
        .Field("useUnscaledTime", &T::useUnscaledTime)
        .Field("flipX", &T::flipX)
        .Field("color", &T::color);
}

}  // namespace

void RegisterSkeletonComponents(ComponentRegistry& registry) {
    auto world = registry.Register<SkeletonAnimation>("SkeletonAnimation");
    world.Field("sortingLayer", static_cast<std::string SkeletonAnimation::*>(&SkeletonAnimation::sortingLayer))
        .Field("orderInLayer", static_cast<int SkeletonAnimation::*>(&SkeletonAnimation::orderInLayer));
    SkeletonFields(world);

    auto view = registry.Register<SkeletonView>("SkeletonView");
    SkeletonFields(view).Field("zoom", &SkeletonView::zoom);
}

}  // namespace Engine
