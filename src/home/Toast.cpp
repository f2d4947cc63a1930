#include "home/Toast.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "services/AdsManager.h"

using Engine::Log;

namespace {

// Fades a graphic's opacity to 0 after the hold, in real time; the tween belongs to the
// graphic, so it stops silently if the banner is destroyed.
template <typename G>
Engine::Tween FadeOut(G* graphic) {
    return Engine::Tweens::To<float>(
               graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, 0.0f,
               Toast::kFadeSeconds)
        .SetDelay(Toast::kHoldSeconds)
        .SetUpdate(true);
}

}  // namespace

Toast* Toast::MakeInstance(Engine::World& world) {
    // One placed in a scene that has not woken yet.
    for (Toast* placed : world.FindObjectsOfType<Toast>(true))
        if (!placed->gameObject()->IsDestroying()) return placed;
    const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
    if (!loader) {
        Log::Error("Toast: no scene loader to make the banner from the prefab \"" + std::string(kPrefab) + "\"");
        return nullptr;
    }
    Engine::GameObject* go = nullptr;
    try {
        go = loader->InstantiatePrefab(world, kPrefab);
    } catch (const Engine::DataError& e) {
        Log::Error(std::string("Toast: the prefab cannot be made: ") + e.what());
        return nullptr;
    }
    auto* toast = go->GetComponent<Toast>();
    if (!toast) {
        Log::Error("Toast: the prefab \"" + std::string(kPrefab) + "\" has no Toast component");
        world.Destroy(go);
        return nullptr;
    }
    world.DontDestroyOnLoad(go);
    return toast;
}

void Toast::Awake() { Singleton::Claim(this); }

void Toast::ShowInfo(const std::string& message) {
    // Without this an old fade would go on lowering the opacity of the new message. A message at 0
    // s followed by another at 1.2 s ends its fade at 2.7 s.
    tweener1.Kill();
    tweener2.Kill();
    if (Engine::UIImage* bg = imgBG.Get()) {
        bg->gameObject()->SetActive(true);
        bg->color = Engine::Color::White();
        tweener1 = FadeOut(bg);
    }
    if (Engine::Text* text = txtMessage.Get()) {
        text->text = message;
        text->color = Engine::Color::White();
        tweener2 = FadeOut(text);
    }
}

STICKDUO_COMPONENT(Toast) { type.Field(FIELD(imgBG)).Field(FIELD(txtMessage)); }

// The first message of a run makes the banner: AdsManager's toasts go to the scene's Toast.
STICKDUO_REGISTRATIONS {
    AdsManager::showToast = [](const std::string& message) {
        if (Toast* toast = Toast::Instance()) toast->ShowInfo(message);
    };
}
