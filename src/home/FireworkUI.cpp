#include "home/FireworkUI.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"

void FireworkUI::Awake() {
    for (auto& child : childs)
        if (child) child->SetActive(false);
}

void FireworkUI::Start() { StartCoroutine(ShowBursts()); }

Engine::Routine FireworkUI::ShowBursts() {
    co_await Engine::WaitForSeconds(kInterval);
    // By index: the list is level data and stays put, but a burst may be gone.
    for (size_t i = 0; i < childs.size(); ++i) {
        Engine::GameObject* burst = childs[i].Get();
        if (!burst) continue;
        // Small from the first frame it shows (a tween starts a frame late), then up to its own scale.
        const Engine::Vector3 full = burst->transform().localScale();
        burst->transform().localScale(full * 0.2f);
        burst->SetActive(true);
        Engine::TransformTweens::Scale(burst->transform(), full, 0.45f).SetEase(Engine::Ease::OutBack);
        PlayClipOnce(soundFirework, transform().position());
        co_await Engine::WaitForSeconds(kInterval);
    }
}

void FireworkUI::PlayClipOnce(const std::string& clip, Engine::Vector3 position) {
    Engine::SoundSystem* sound = Engine::SoundSystem::Current();
    if (!sound || clip.empty()) return;
    Engine::PlayOptions options;
    options.position = {position.x, position.y};
    sound->Play(clip, options);
}

STICKDUO_COMPONENT(FireworkUI) { type.Field(FIELD(childs)) .Field(FIELD(soundFirework)); }
