#pragma once
// One tile of the level select (prefab "LevelTile"), 220 x 250: the whole tile is the
// button. Three looks, each told apart by a mark as well as its colour:
// - passed: a white card with the number, a tick, and the best time ("1:05") and the
//   most coins of a win under it ("--" where no result was kept, a level won before
//   results were kept);
// - next: the level to play, a green card with "PLAY" under the number;
// - locked: a grey card with a padlock and the number dimmed; pressing it only says so.
// The panel places the tiles and says what a press does.
#include <functional>
#include <optional>
#include <string>

#include "core/Config.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Engine {
class Text;
class UIImage;
}  // namespace Engine
namespace Utilities::Components {
class SimpleTMPButton;
}

class LevelTile : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;
    enum class State { Passed, Next, Locked };

    Engine::Ref<Button> btnTile;
    Engine::Ref<Engine::UIImage> imgCard;
    Engine::Ref<Engine::Text> txtNumber, txtTime, txtCoins;
    Engine::Ref<Engine::GameObject> imgTick, imgLock, objPlay, objResult;
    // The card's colour per look, and the ink of a passed tile's text.
    Engine::Color passedColor = Engine::Color::White();
    Engine::Color nextColor{0.235f, 0.796f, 0.353f};
    Engine::Color lockedColor{0.604f, 0.639f, 0.698f};
    Engine::Color inkColor{0.122f, 0.165f, 0.235f};

    // Shows level `number` in `state`, with `best` on a passed tile; `pressed` runs on a
    // press (with the number), replacing the one before.
    void Show(int number, State state, std::optional<Config::LevelResult> best, std::function<void(int)> pressed);
    int number() const { return mNumber; }
    State state() const { return mState; }

    // "m:ss" of whole seconds (rounded down), "--" below 0.
    static std::string FormatTime(int milliseconds);

    void Awake() override;

private:
    int mNumber = 0;
    State mState = State::Locked;
    std::function<void(int)> mPressed;
};
