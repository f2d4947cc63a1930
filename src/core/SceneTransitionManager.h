#pragma once
// The screen transition, once per process: an animation player with the clips "Outro"
// (the cover closes over the screen) and "Intro" (it opens again). The first manager
// created becomes the instance and survives every scene load; a copy placed in a later
// scene removes its whole object when it is created. It plays Outro then Intro when it
// starts. Give its player ignoreTimeScale so the transition also runs while paused.
#include "platform/anim/AnimationPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"

class SceneTransitionManager : public Engine::Component {
public:
    // Level data: the player holding "Outro" and "Intro".
    Engine::Ref<Engine::AnimationPlayer> animation;

    // Instance(): the surviving manager, or nullptr; never made on demand. Lifetime: a
    // PersistentSingleton (Singleton.h).
    using Singleton = Engine::PersistentSingleton<SceneTransitionManager, Engine::SingletonMake::Never>;
    static SceneTransitionManager* Instance() { return Singleton::Instance(); }

    // Queues "Outro", then "Intro" behind it.
    void PlayOutro();
    // Queues "Intro".
    void PlayIntro();

    void Awake() override;
    void Start() override;

private:
    bool IsTheInstance() const { return Singleton::IsTheInstance(this); }
    void Queue(const char* clipName);
};
