#pragma once
// A tab: a toggle that restyles itself from its on state (contents shown per state,
// background sprite and colour, its own size, label colour and font size), moves its
// CustomToggleGroup's highlight behind itself when it goes on, and can be locked.
//
// It restyles when it is enabled and on every change of its value (it listens to its
// own onValueChanged while enabled). A click on a locked tab changes nothing and runs
// OnClickOnLock instead.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Toggle.h"

namespace Engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace Engine

namespace Utilities::Components {

class CustomToggleGroup;

class CustomToggleTab : public Engine::Toggle {
public:
    // Level data.
    Engine::Ref<Engine::UIImage> imgBackground;
    Engine::Ref<Engine::Text> txtLabel;
    std::vector<Engine::Ref<Engine::RectTransform>> contentsInActive;    // shown exactly while on
    std::vector<Engine::Ref<Engine::RectTransform>> contentsInDeactive;  // shown exactly while off
    std::vector<Engine::Ref<Engine::Text>> additionalLabels;             // restyled like txtLabel

    bool enableBgSpriteSwitch = false;
    std::string sptActiveBackground;  // sprite names
    std::string sptInactiveBackground;
    bool enableBgColorSwitch = false;
    Engine::Color colorActiveBackground = Engine::Color::White();
    Engine::Color colorInactiveBackground = Engine::Color::White();
    bool enableTextColorSwitch = false;
    Engine::Color colorActiveText = Engine::Color::White();
    Engine::Color colorInactiveText = Engine::Color::White();
    bool enableSizeSwitch = false;
    Engine::Vector2 sizeActive{100.0f, 100.0f};  // the tab's rectangle size, canvas units
    Engine::Vector2 sizeDeactive{100.0f, 100.0f};
    bool enableFontSizeSwitch = false;
    float fontSizeActive = 40.0f;  // canvas units
    float fontSizeInactive = 40.0f;
    float tweenTime = 0.5f;  // seconds, handed to the group's SetTarget
    bool isLocked = false;

    // Run by a click while locked.
    std::function<void()> OnClickOnLock;

    // The toggle's group when it is a CustomToggleGroup (taken when the tab is enabled
    // and when it starts), or null.
    CustomToggleGroup* customGroup() const { return mGroup.Get(); }

    // Applies the look of the current value (and moves the group's highlight when on).
    void Restyle();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPointerClick() override;

private:
    struct Listener {
        CustomToggleTab* owner;
        void operator()(bool) const { owner->Restyle(); }
    };
    void TakeGroup();

    Engine::Ref<CustomToggleGroup> mGroup;
};

}  // namespace Utilities::Components
