#pragma once
// A short loading screen between two scenes: LoadScene covers the screen with a
// flat panel and a "Loading" label drawn above everything, asks for the scene once the
// panel has been drawn, keeps the panel up for at least minimumDuration seconds of real
// time, then fades it out and removes itself. The panel survives the scene load (it is
// kept across loads). A name outside the build list is refused by the scene manager
// (logged) and the panel goes at once.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class LoadingSceneManager : public Component {
public:
    std::string sceneToLoad;
    float minimumDuration = 0.3f;  // seconds, real time
    float fadeDuration = 0.25f;    // seconds, real time
    Color backgroundColor{0.11f, 0.13f, 0.18f, 1.0f};
    std::string loadingText = "Loading...";

    static void LoadScene(std::string sceneName);
    // The loading screen showing now, or nullptr.
    static LoadingSceneManager* Current();

    void Start() override;
    void OnDestroy() override;

private:
    Routine LoadCo(std::string sceneName);
    static inline Ref<LoadingSceneManager> sCurrent;
};

}  // namespace Engine
