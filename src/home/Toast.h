#pragma once
// The short message banner, one for the whole run: kept across scene loads and reached
// from anywhere through Instance(), which makes it from the prefab "Toast" the first
// time it is needed. AdsManager::showToast leads here (Toast.cpp's registrations set it).
//
// ShowInfo(message) stops both running fades where they are, shows imgBG white at full
// opacity and txtMessage with the message, white at full opacity, and fades both to
// opacity 0 over 0.5 s after 1 s. The fades run in real time, so the banner also works
// while the game is paused (time scale 0). A new message restarts the whole 1.5 s;
// afterwards the background stays active at opacity 0.
//
// Colours come from the sprite and the font, since ShowInfo tints both white: give the
// background a dark sprite. The prefab starts fully transparent.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

class Toast : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::UIImage> imgBG;
    Engine::Ref<Engine::Text> txtMessage;

    // The prefab Instance() makes the banner from.
    static constexpr const char* kPrefab = "Toast";
    // Seconds a message stays fully visible, then seconds its fade takes (real time).
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // Instance(): the run's toast (a PersistentSingleton, Singleton.h). When there is
    // none, MakeInstance gives one placed in a scene that has not woken yet, else makes
    // one from the prefab through the installed scene loader; it joins the frame at the
    // next commit point and may be used at once. nullptr (with an error logged) when
    // there is no loader or the prefab is broken.
    using Singleton = Engine::PersistentSingleton<Toast>;
    static Toast* Instance() { return Singleton::Instance(); }
    static Toast* MakeInstance(Engine::World& world);

    void ShowInfo(const std::string& message);

    void Awake() override;

private:
    Engine::Tween tweener1;  // background fade
    Engine::Tween tweener2;  // text fade
};
