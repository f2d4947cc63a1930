/*
 * Links one stored on/off switch to character deaths. Awake claims the single instance, and
 * BecomeInstance loads the value and installs the hook. VibrationOn then updates mOn and the store
 * together, while Play looks only at mOn.
 */
#include "level/VibrationSetting.h"

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Vibration.h"
#include "platform/kit/character/Health.h"

void VibrationSetting::BecomeInstance() {
    mOn = Config::vibrationEnabled();
    Engine::Health::onKillVibrate.Override([] {
        // The hook looks the instance up at each kill and holds no pointer to it.
        if (VibrationSetting* v = Existing()) v->Play();
    });
}

void VibrationSetting::Awake() {
    const bool made = Singleton::IsRemembered(this);  // one made by Instance() has taken its place already
    if (Singleton::Claim(this) && !made) BecomeInstance();
}

void VibrationSetting::OnDestroy() {
    // A duplicate being removed must not take away the hook of the instance that stays.
    if (Singleton::IsRemembered(this)) Engine::Health::onKillVibrate.Override(nullptr);
}

void VibrationSetting::VibrationOn(bool on) {
    mOn = on;
    Config::vibrationEnabled(on);
}

void VibrationSetting::Play() {
    if (mOn) Engine::Vibration::Vibrate(vibrateMilliseconds, strength);
}

STICKDUO_COMPONENT(VibrationSetting) {
    type.Field(FIELD(vibrateMilliseconds))
        .Field(FIELD(strength))
        .Method("VibrationOn", &VibrationSetting::VibrationOn)
        .Method("Play", &VibrationSetting::Play);
}
