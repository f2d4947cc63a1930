#pragma once
// The player's vibration switch: one for the whole run, kept across scene loads. A scene
// may hold one (the first becomes the setting, later ones remove themselves); asking for
// Instance() when there is none makes one.
//
// Stored through Config::vibrationEnabled (on when nothing is stored): read when the
// setting is created, written by VibrationOn. Like every stored value it reaches the
// disk at the next flush of the store (the game's saves, the phone pausing the app).
//
// While it lives it is its world's kill vibration: every character's death (Health::Kill)
// calls Play.
#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"

class VibrationSetting : public Engine::Component {
public:
    static constexpr const char* kInstanceObjectName = "VibrationSetting";

    // Data.
    int vibrateMilliseconds = 400;  // one buzz
    float strength = 1.0f;          // 0..1

    // Instance(): the setting, made (on an object of its own kept across loads) when
    // there is none; nullptr only without a world. Existing(): never makes one.
    // Lifetime: a PersistentSingleton (Singleton.h).
    using Singleton = Engine::PersistentSingleton<VibrationSetting>;
    static VibrationSetting* Instance() { return Singleton::Instance(); }
    static VibrationSetting* Existing() { return Singleton::Existing(); }

    // Takes the instance's place: reads the stored value and installs the kill hook.
    void BecomeInstance();

    bool vibrationOn() const { return mOn; }
    // Switches vibration on or off and stores 1 or 0.
    void VibrationOn(bool on);
    // The device vibrates once, when vibration is on.
    void Play();

    void Awake() override;
    void OnDestroy() override;

private:
    bool mOn = true;
};
