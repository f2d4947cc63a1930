#pragma once
// One slot of the spin wheel (a child of the wheel, in the prefab "SpinPanel"): the
// prize's picture and its amount ("+500", or "Skin"). The slot turns with the wheel, but
// the holder of its picture and text (imgIcon's parent) is set upright every frame, so
// they read the same at any angle.
#include <string>
#include <vector>

#include "home/SpinData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Text;
class UIImage;
}  // namespace Engine

class SpinUIItem : public Engine::Component {
public:
    // Level data.
    std::vector<std::string> imgIcons;    // sprite names by prize type - 1
    Engine::Ref<Engine::UIImage> imgIcon;  // its parent holds the picture and the text
    Engine::Ref<Engine::Text> txtValue;

    void Init(const SpinItem& spinItem);
    // Sets the holder upright now (the wheel calls it after each step of its turn, so the
    // drawn frame never shows it tilted).
    void Straighten();

    void LateUpdate() override;
};
