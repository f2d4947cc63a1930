/*
 * Lets an animation decide when the flame is on. SetFire(1) only sets the Animator's Fire flag;
 * the clip's events, received by the handler that Start installs, then switch the collider on and
 * off and sound the warning. No separate flag is kept for the flame: killzoneOn reads the collider
 * itself.
 */
#include "objects/DragonHeadItem.h"

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/physics/Collider2D.h"

using namespace Engine;

void DragonHeadItem::Start() {
    // No flame until the breath brings one out.
    TurnOffKillzone();
    // The Animator adds its clip player in Awake when a state plays a clip.
    if (AnimationPlayer* player = gameObject()->GetComponent<AnimationPlayer>()) {
        // Events are matched by name, and other names pass without effect. The handler holds this
        // component's address, so it must not be called once the component is gone.
        player->onEvent = [this](const std::string&, const std::string& name) {
            if (name == "TurnOnKillzone") TurnOnKillzone();
            else if (name == "TurnOffKillzone") TurnOffKillzone();
            else if (name == "Warn") Warn();
        };
    }
}

// Only 1 means on: 0, 2 or -1 all stop the breath. Starting does not enable the collider, which
// waits for the clip's event.
void DragonHeadItem::SetFire(int fire) {
    if (Animator* animator = gameObject()->GetComponent<Animator>()) animator->SetBool("Fire", fire == 1);
    // Stopped mid-breath, the flame goes with the animation.
    if (fire != 1) TurnOffKillzone();
}

void DragonHeadItem::TurnOnKillzone() {
    // Plays on every call, even when the collider is already on.
    if (!fireSFX.empty())
        SoundManager::Instance()->PlayPositional(fireSFX, transform().position(), maxDistanceSFX, false, 1.0f);
    if (Collider2D* collider = gameObject()->GetComponent<Collider2D>()) collider->enabled(true);
}

void DragonHeadItem::TurnOffKillzone() {
    if (Collider2D* collider = gameObject()->GetComponent<Collider2D>()) collider->enabled(false);
}

void DragonHeadItem::Warn() {
    if (!warnSFX.empty())
        SoundManager::Instance()->PlayPositional(warnSFX, transform().position(), maxDistanceSFX, false, 1.0f);
}

bool DragonHeadItem::killzoneOn() const {
    const Collider2D* collider = gameObject()->GetComponent<Collider2D>();
    return collider && collider->enabled();
}

STICKDUO_COMPONENT(DragonHeadItem) {
    type.Field(FIELD(fireSFX))
        .Field(FIELD(warnSFX))
        .Field(FIELD(maxDistanceSFX))
        .Method("SetFire", &DragonHeadItem::SetFire)
        .Method("TurnOnKillzone", &DragonHeadItem::TurnOnKillzone)
        .Method("TurnOffKillzone", &DragonHeadItem::TurnOffKillzone);
}
