/*
 * Fills a world with small objects that each show one way of tweening, and returns references to
 * them. A tween reads its start values when it begins, in a later frame, so the transform values
 * set in Build are the ones it starts from. The tween handles are dropped here; the tween system
 * keeps the records and runs them.
 */
#include "platform/tween/TweenSample.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace Engine {
namespace {
// Build follows this order, so out.eases[i] uses kRowEases[i] and sits at y = -i.
constexpr Ease kRowEases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutBounce, Ease::Flash};
}

TweenSample::Objects TweenSample::Build(World& world) {
    Objects out;
    float y = 0.0f;
    for (Ease ease : kRowEases) {
        GameObject* row = world.CreateGameObject(std::string("Ease ") + Easing::Name(ease));
        row->transform().position({0.0f, y, 0.0f});
        TransformTweens::MoveX(row->transform(), 5.0f, 1.0f).SetEase(ease);
        out.eases.emplace_back(row);
        y -= 1.0f;
    }

    GameObject* pulse = world.CreateGameObject("Pulse");
    TransformTweens::Scale(pulse->transform(), 1.5f, 0.25f).SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo);
    out.pulse = pulse;

    GameObject* wheel = world.CreateGameObject("Wheel");
    // -855 is two full turns (-720) and -135 more; RotateMode::Fast would drop the full turns and
    // cover only the -135.
    TransformTweens::LocalRotate(wheel->transform(), -855.0f, 4.0f, RotateMode::Add);
    out.wheel = wheel;

    GameObject* spinner = world.CreateGameObject("Spinner");
    TransformTweens::LocalRotate(spinner->transform(), 90.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    out.spinner = spinner;

    GameObject* trap = world.CreateGameObject("Trap");
    trap->transform().localRotation(10.0f);
    TransformTweens::ShakeRotation(trap->transform(), 1.0f, Vector3{0.0f, 0.0f, 40.0f}, 30.0f, 20.0f, false).SetDelay(0.5f);
    out.trap = trap;

    GameObject* star = world.CreateGameObject("Star");
    TransformTweens::PunchRotation(star->transform(), 15.0f, 1.0f, 5.0f, 1.0f);
    out.star = star;

    GameObject* panel = world.CreateGameObject("Panel");
    panel->transform().localScale(Vector3::Zero());
    // The callback runs long after Build returns, so it captures a Ref it can test instead of the
    // raw pointer.
    Ref<GameObject> panelRef(panel);
    Tweens::CreateSequence()
        .Append(TransformTweens::Scale(panel->transform(), 1.1f, 0.2f).SetEase(Ease::OutBack))
        .Append(TransformTweens::Scale(panel->transform(), 1.0f, 0.1f))
        .AppendCallback([panelRef] {
            if (panelRef) panelRef->tag("Shown");
        })
        .SetTarget(panelRef);
    out.panel = panel;
    return out;
}

}  // namespace Engine
