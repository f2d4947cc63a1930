#pragma once
// The level's HUD, on the root of the LevelHUD prefab: the level name, the lives, the
// magnet timer, the coins of this attempt, the two key icons with their flights, and the
// "Level complete" banner a win shows with the coins. It only shows: the level
// controller (StickmanManager::hud) owns the values and calls it (the name at Start, the
// lives and the magnet every frame, the keys when they are picked and handed in), so what
// the HUD shows follows the controller within the same frame. Every field may be empty;
// what is missing is not shown.
//
// Key icons are placed in canvas units anchored at the top centre of this object's
// rectangle. Their resting places (keyPos) are the icons' anchored positions at Awake.
// One key flight at a time: a new one stops the last one where it is.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

class StickmanHUD : public Engine::Component {
public:
    // Level data (wired in the LevelHUD prefab). Key icons: one per character order.
    std::vector<Engine::Ref<Engine::RectTransform>> imgKeys;
    Engine::Ref<Engine::Text> txtLevelName, txtLiveCount, txtMagnetTime;
    Engine::Ref<Engine::GameObject> objMagnet;  // the magnet plate, shown while a magnet runs
    Engine::Ref<Engine::Text> txtCoinCount;     // the coins picked in this attempt
    Engine::Ref<Engine::GameObject> objWinBanner;  // "Level complete", hidden until a win
    Engine::Ref<Engine::Text> txtWinCoins;         // the banner's coin line

    // State.
    Engine::Vector2 keyPos[2];  // resting anchored positions of the key icons
    Engine::Tween keyTween[2];  // x and y parts of the key icon flight under way

    static constexpr float kKeyFlightSeconds = 0.7f;

    void Awake() override;

    void ShowLevelName(const std::string& name);
    void ShowLives(int lives);
    // The magnet label as mm:ss of `seconds` (rounded up), and the plate shown or hidden.
    void ShowMagnetTime(float seconds);
    void ShowMagnet(bool shown);
    void ShowCoins(int coins);
    // The win banner with the attempt's coins, popping in (real time, so it shows the
    // same under any time scale); it stays until the scene goes.
    void ShowWinBanner(int coins);
    bool winBannerShown() const;
    static constexpr float kBannerPopSeconds = 0.35f;
    // The HUD header switch: the name and lives plates and the magnet plate.
    void ShowHeader(bool on);

    // True when key icon `index` exists (0 or 1 and listed in imgKeys, even if empty).
    bool HasKeyIcon(int index) const;
    // Shows icon `index` at the world point `worldPos` and flies it to its place (x with
    // an overshoot, y eased out, kKeyFlightSeconds).
    void FlyKeyIn(int index, Engine::Vector3 worldPos);
    // Hides icon `index` and flies `key` (may be null) from under it to the world point
    // `pos`. Nothing when there is no icon `index`.
    void FlyKeyOut(int index, Engine::GameObject* key, Engine::Vector3 pos);
};
