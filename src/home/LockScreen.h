#pragma once
// A full-screen layer that catches every pointer, so nothing under it can be pressed
// while a screen plays something out (a skin being picked, the wheel turning). One per
// scene that has it, reached through Instance(); it hides its object when it wakes, and
// other screens show and hide it. Put it on an object of its own (the prefab
// "LockScreen": a screen canvas above the home screen's, with a clear image that takes
// pointers over the whole screen).
#include "platform/engine/Component.h"
#include "platform/engine/Singleton.h"

class LockScreen : public Engine::Component {
public:
    // The active world's lock screen, shown or hidden; nullptr when its scenes have none.
    using Singleton = Engine::SceneSingleton<LockScreen, Engine::SingletonFind::IncludeInactive>;  // lifetime: Singleton.h
    static LockScreen* Instance() { return Singleton::Instance(); }

    // Shows or hides its object (input is blocked while shown).
    void Show();
    void Hide();
    bool isShown() const;

    void Awake() override;
};
