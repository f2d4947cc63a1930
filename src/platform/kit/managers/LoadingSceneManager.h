#pragma once
// A short loading screen between two scenes: LoadScene covers the screen with a
// flat panel and a "Loading" label drawn above everything, asks for the scene once the
// panel has been drawn, keeps the panel up for at least minimumDuration seconds of real
// time, then fades it out and removes itself. The panel survives the scene load (it is
// kept across loads). A name outside the build list is refused by the scene manager
// (logged) and the panel goes at once.
//
// The screen showing is its world's PersistentSingleton (Singleton.h): made by LoadScene,
// kept across loads until it has faded; one placed by other means while another shows
// removes itself.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"

namespace Engine {

class LoadingSceneManager : public Component {
public:
    std::string sceneToLoad;
    float minimumDuration = 0.3f;  // seconds, real time
    float fadeDuration = 0.25f;    // seconds, real time
    Color backgroundColor{0.11f, 0.13f, 0.18f, 1.0f};
    std::string loadingText = "Loading...";

    using Singleton = PersistentSingleton<LoadingSceneManager>;

    static void LoadScene(std::string sceneName);
    // The loading screen showing now, or nullptr.
    static LoadingSceneManager* Current() { return Singleton::Existing(); }
    // The screen LoadScene puts up (for Singleton::Instance()).
    static LoadingSceneManager* MakeInstance(World& world);

    void Awake() override;
    void Start() override;

private:
    Routine LoadCo(std::string sceneName);
};

}  // namespace Engine
