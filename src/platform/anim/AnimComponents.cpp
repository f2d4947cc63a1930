/*
 * Binds the scene fields of the two animation components to their members. Simple fields are bound
 * by member pointer, while fields that name a clip or controller go through custom readers, which
 * store the name and then try to load it. A failed load is reported through the load context.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipLibrary.h"

namespace Engine {
namespace {

// The loaded clip is dropped here; the player asks the same shared library for it by name when it
// needs it.
void CheckClip(const std::string& name, LoadContext& ctx) {
    std::string error;
    if (!ClipLibrary::Shared().TryLoad(name, &error)) ctx.Fail("clip \"" + name + "\": " + error);
}

}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<AnimationPlayer>("AnimationPlayer")
        .Custom("clips",
                [](AnimationPlayer& p, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<std::vector<std::string>>::Read(j, p.clips, ctx);
                    // The context's field is narrowed to the entry being checked, such as
                    // clips[1], and put back after the loop.
                    const std::string base = ctx.field;
                    for (size_t i = 0; i < p.clips.size(); ++i) {
                        ctx.field = base + "[" + std::to_string(i) + "]";
                        CheckClip(p.clips[i], ctx);
                    }
                    ctx.field = base;
                })
        .Custom("clip",
                [](AnimationPlayer& p, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<std::string>::Read(j, p.clip, ctx);
                    // An empty name means there is no default clip, so there is nothing to check.
                    if (!p.clip.empty()) CheckClip(p.clip, ctx);
                })
        .Field("playAutomatically", &AnimationPlayer::playAutomatically)
        .Field("ignoreTimeScale", &AnimationPlayer::ignoreTimeScale);

    registry.Enum<AnimatorUpdateMode>({{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    registry.Register<Animator>("Animator")
        .Custom("controller",
                [](Animator& a, const nlohmann::json& j, LoadContext& ctx) {
                    FieldCodec<std::string>::Read(j, a.controller, ctx);
                    if (a.controller.empty()) return;
                    // Load reports by throwing, so its error is passed on to the context here.
                    try {
                        AnimatorController::Load(a.controller);
                    } catch (const DataError& e) {
                        ctx.Fail("controller \"" + a.controller + "\": " + e.what());
                    }
                })
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode);
}

}  // namespace Engine
