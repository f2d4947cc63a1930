#pragma once
// One cell of the skin collection's grid (prefab "SkinUIItem"): the skin's picture, and
// the marks that tell its state apart by shape and label as well as colour:
//   imgLock      a padlock over a greyed picture: the skin is not owned;
//   imgSelected  a check badge and "WORN": the skin the characters wear;
//   imgFocus     a thick frame around the cell: the cell chosen in the panel;
//   txtLevel     "Level N" on a locked skin tied to level N;
//   imgNoti      a marker on a locked skin tied to a level already passed (it can be
//                had for a video now).
// The panel makes one per skin of the shown tab and calls Init; a press anywhere on the
// cell (btnChoice) calls the panel's choose operation with the celebration.
#include <functional>
#include <string>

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

class SkinUIItem : public Engine::Component {
public:
    // The panel's choose operation: (the cell, whether the models celebrate).
    using ChoiceAction = std::function<void(SkinUIItem*, bool)>;

    // Level data.
    Engine::Ref<Utilities::Components::SimpleTMPButton> btnChoice;
    int index = 0;  // skin id
    Engine::Ref<Engine::UIImage> imgSkin;
    Engine::Ref<Engine::GameObject> imgLock, imgSelected, imgFocus;
    Engine::Ref<Engine::Text> txtLevel;
    Engine::Ref<Engine::GameObject> imgNoti;
    int level = 0;  // the skin's level (rescue skins), 0 = none

    ChoiceAction actionChoice;

    // Dresses the cell for skin `skinId`: picture `sprite` (greyed while not usable), the
    // lock while not usable, the worn badge when `selected`, no focus. A locked skin with
    // a level shows "Level N", and its marker when N is below the next level to play
    // (Config::currentSceneIndex). Safe before the cell has joined the frame.
    void Init(int skinId, const std::string& sprite, bool unlocked, bool selected, ChoiceAction choose, int skinLevel);
    // The focus frame off / on.
    void HideChoice();
    void Choice();

    bool unlocked() const { return mUnlocked; }
    bool focused() const;

private:
    void OnPressed();

    bool mUnlocked = false;
    bool mHooked = false;  // btnChoice's listener is in
};
