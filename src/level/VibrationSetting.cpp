#include "level/VibrationSetting.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Vibration.h"
#include "platform/kit/character/Health.h"
#include "platform/store/PreferenceStore.h"

void VibrationSetting::BecomeInstance() {
    mOn = Engine::PreferenceStore::Shared().GetInt(kKey, 1) == 1;
    Engine::Health::onKillVibrate.Override([] {
        if (VibrationSetting* v = Existing()) v->Play();
    });
}

void VibrationSetting::Awake() {
    const bool made = Singleton::IsRemembered(this);  // one made by Instance() has taken its place already
    if (Singleton::Claim(this) && !made) BecomeInstance();
}

void VibrationSetting::OnDestroy() {
    if (Singleton::IsRemembered(this)) Engine::Health::onKillVibrate.Override(nullptr);
}

void VibrationSetting::VibrationOn(bool on) {
    mOn = on;
    Engine::PreferenceStore::Shared().SetInt(kKey, on ? 1 : 0);
}

void VibrationSetting::Play() {
    if (mOn) Engine::Vibration::Vibrate(vibrateMilliseconds, strength);
}
