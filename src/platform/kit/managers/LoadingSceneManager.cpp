#include "platform/kit/managers/LoadingSceneManager.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Engine {
namespace {

// Above the game's UI and the screen faders.
constexpr int kLoadingSortingOrder = 2000;

}  // namespace

void LoadingSceneManager::LoadScene(std::string sceneName) {
    if (!World::Current()) return;
    if (SceneManager::GetBuildIndex(sceneName) < 0) {
        SceneManager::LoadScene(sceneName);  // refused and logged there
        return;
    }
    // Already loading: the newest request wins, on the same screen.
    if (LoadingSceneManager* screen = Singleton::Instance()) screen->sceneToLoad = std::move(sceneName);
}

LoadingSceneManager* LoadingSceneManager::MakeInstance(World& world) {
    GameObject* root = world.CreateGameObject("LoadingScreen");
    world.DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kLoadingSortingOrder;
    canvas->rectTransform();
    root->AddComponent<CanvasGroup>();
    auto* manager = root->AddComponent<LoadingSceneManager>();

    GameObject* panel = world.CreateGameObject("Panel", &root->transform());
    panel->AddComponent<RectTransform>()->Stretch();
    auto* image = panel->AddComponent<UIImage>();
    image->color = manager->backgroundColor;  // takes pointers: nothing is clicked under it

    GameObject* label = world.CreateGameObject("Label", &panel->transform());
    auto* rt = label->AddComponent<RectTransform>();
    rt->sizeDelta = {900.0f, 160.0f};
    auto* text = label->AddComponent<Text>();
    text->text = manager->loadingText;
    text->fontSize = 72.0f;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return manager;
}

void LoadingSceneManager::Awake() { Singleton::Claim(this); }

void LoadingSceneManager::Start() { StartCoroutine(LoadCo(sceneToLoad)); }

Routine LoadingSceneManager::LoadCo(std::string sceneName) {
    const double shownAt = Time::realtimeSinceStartupAsDouble();
    co_await NextFrame();  // the panel is drawn once before the load
    // A later LoadScene while waiting replaced the name.
    if (!sceneToLoad.empty()) sceneName = sceneToLoad;
    if (!SceneManager::LoadScene(sceneName)) {
        gameObject()->world()->Destroy(gameObject());
        co_return;
    }
    co_await NextFrame();  // the scene switches at the end of the frame it was asked in
    const double left = minimumDuration - (Time::realtimeSinceStartupAsDouble() - shownAt);
    if (left > 0.0) co_await WaitForSecondsRealtime(static_cast<float>(left));
    CanvasGroup* group = GetComponent<CanvasGroup>();
    float t = 0.0f;
    while (group && t < fadeDuration) {
        co_await NextFrame();
        t += Time::unscaledDeltaTime();
        group->alpha = 1.0f - std::clamp(fadeDuration > 0.0f ? t / fadeDuration : 1.0f, 0.0f, 1.0f);
        group->blocksRaycasts = false;  // the new scene takes pointers while it fades
    }
    gameObject()->world()->Destroy(gameObject());
}

STICKDUO_COMPONENT(LoadingSceneManager) {
    type.Field(FIELD(sceneToLoad))
        .Field(FIELD(minimumDuration))
        .Field(FIELD(fadeDuration))
        .Field(FIELD(backgroundColor))
        .Field(FIELD(loadingText));
}

}  // namespace Engine
