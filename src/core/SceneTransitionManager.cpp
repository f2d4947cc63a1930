#include "core/SceneTransitionManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

void SceneTransitionManager::Awake() {
    if (sInstance && sInstance != this) {
        gameObject()->world()->Destroy(gameObject());
        return;
    }
    sInstance = this;
    gameObject()->world()->DontDestroyOnLoad(gameObject());
}

void SceneTransitionManager::Start() {
    // A copy's Start still runs in the commit that woke it (its removal applies just
    // after): it must not drive the surviving manager's animation.
    if (sInstance != this) return;
    PlayOutro();
}

void SceneTransitionManager::OnDestroy() {
    if (sInstance == this) sInstance = nullptr;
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
