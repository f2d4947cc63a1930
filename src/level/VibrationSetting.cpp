#include "level/VibrationSetting.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Vibration.h"
#include "platform/kit/character/Health.h"
#include "platform/store/PreferenceStore.h"

namespace {

Engine::Ref<VibrationSetting> gInstance;

}  // namespace

VibrationSetting* VibrationSetting::Existing() {
    VibrationSetting* v = gInstance.Get();
    // One of a world that is gone (tests make several) does not count.
    if (v && v->gameObject()->world() != Engine::World::Current()) return nullptr;
    return v;
}

VibrationSetting* VibrationSetting::Instance() {
    if (VibrationSetting* v = Existing()) return v;
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    Engine::GameObject* go = world->CreateGameObject("VibrationSetting");
    world->DontDestroyOnLoad(go);
    auto* v = go->AddComponent<VibrationSetting>();
    v->Become();  // usable at once, not only from the next commit point
    return v;
}

void VibrationSetting::Become() {
    gInstance = this;
    mOn = Engine::PreferenceStore::Shared().GetInt(kKey, 1) == 1;
    Engine::Health::onKillVibrate = [] {
        if (VibrationSetting* v = Existing()) v->Play();
    };
}

void VibrationSetting::Awake() {
    VibrationSetting* existing = Existing();
    if (existing && existing != this) {
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    gameObject()->world()->DontDestroyOnLoad(gameObject());
    // One made by Instance() has taken its place already.
    if (!existing) Become();
}

void VibrationSetting::OnDestroy() {
    if (gInstance.Get() != this) return;
    gInstance.Reset();
    Engine::Health::onKillVibrate = nullptr;
}

void VibrationSetting::VibrationOn(bool on) {
    mOn = on;
    Engine::PreferenceStore::Shared().SetInt(kKey, on ? 1 : 0);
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
