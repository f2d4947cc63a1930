#pragma once
// The UI sample: a home screen as a casual game shows it, built in code on one screen
// canvas at the 1080 x 1920 reference: a header with coin and life counters, the title,
// a grid of six skin cards in a toggle group (the selected one framed, with a check
// badge), a locked card drawn grey with a filled progress bar, a big start button, and
// a daily-reward panel faded to half by a canvas group. Its sprites ("ui/sample/...")
// are vector descriptions added to SpriteLibrary::Default() on first use. It needs a
// UISystem to be drawn and clicked.
#include <vector>

namespace Engine {

class Button;
class Canvas;
class CanvasGroup;
class Text;
class Toggle;
class ToggleGroup;
class UIImage;
class World;

class UiSample {
public:
    struct Objects {
        Canvas* canvas = nullptr;
        Text* coins = nullptr;
        Text* lives = nullptr;
        Button* play = nullptr;
        ToggleGroup* skins = nullptr;
        std::vector<Toggle*> cards;   // six, the locked one at lockedIndex
        UIImage* lockedIcon = nullptr;
        UIImage* lockedProgress = nullptr;
        CanvasGroup* daily = nullptr;
        Text* selectedName = nullptr;  // follows the selected card
    };
    static constexpr int kLockedIndex = 4;
    static constexpr int kSelectedIndex = 1;

    static void AddSprites();
    // Builds the canvas; its objects join at the next commit point. Clicking the start
    // button adds 50 coins to the counter (so a click shows).
    static Objects Build(World& world);
};

}  // namespace Engine
