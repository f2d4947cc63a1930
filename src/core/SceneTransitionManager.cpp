#include "core/SceneTransitionManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

void SceneTransitionManager::Awake() { Singleton::Claim(this); }

void SceneTransitionManager::Start() {
    // A copy's Start still runs in the commit that woke it (its removal applies just
    // after): it must not drive the surviving manager's animation.
    if (!IsTheInstance()) return;
    PlayOutro();
}

void SceneTransitionManager::PlayOutro() {
    Queue("Outro");
    Queue("Intro");
}

void SceneTransitionManager::PlayIntro() { Queue("Intro"); }

void SceneTransitionManager::Queue(const char* clipName) {
    if (!animation) {
        Engine::Log::Warning("SceneTransitionManager on " + gameObject()->Path() + ": no animation player to play \"" +
                             clipName + "\"");
        return;
    }
    animation->PlayQueued(clipName);
}

STICKDUO_COMPONENT(SceneTransitionManager) { type.Field(FIELD(animation)); }
