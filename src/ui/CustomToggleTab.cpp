/*
 * Applies a tab's on or off look to its contents, labels, background and size, and lets the tab
 * that is on pull the group's highlight to itself. Enabling the tab finds the group, styles the
 * tab once and adds a listener that restyles it on later changes; disabling removes the listener.
 * Clicks reach the base toggle only while the tab is unlocked.
 */
#include "ui/CustomToggleTab.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/CustomToggleGroup.h"

using Engine::RectTransform;
using Engine::Text;

namespace Utilities::Components {

// The cast gives null for a plain toggle group as well as for no group, and Restyle then leaves
// the highlight out.
void CustomToggleTab::TakeGroup() { mGroup = dynamic_cast<CustomToggleGroup*>(group.Get()); }

void CustomToggleTab::Restyle() {
    const bool on = isOn();
    for (const auto& content : contentsInActive)
        if (RectTransform* rt = content.Get()) rt->gameObject()->SetActive(on);
    for (const auto& content : contentsInDeactive)
        if (RectTransform* rt = content.Get()) rt->gameObject()->SetActive(!on);

    // Runs one setter over the main label and the additional ones, so the null checks are written
    // once for both colour and font size.
    auto eachLabel = [this](auto f) {
        if (Text* t = txtLabel.Get()) f(*t);
        for (const auto& label : additionalLabels)
            if (Text* t = label.Get()) f(*t);
    };
    if (enableBgSpriteSwitch)
        if (Engine::UIImage* bg = imgBackground.Get()) bg->spriteName = on ? sptActiveBackground : sptInactiveBackground;
    if (enableSizeSwitch)
        if (auto* own = GetComponent<RectTransform>()) {
            const Engine::Vector2 size = on ? sizeActive : sizeDeactive;
            own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
            own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
        }
    if (enableBgColorSwitch)
        if (Engine::UIImage* bg = imgBackground.Get()) bg->color = on ? colorActiveBackground : colorInactiveBackground;
    if (enableTextColorSwitch) {
        const Engine::Color c = on ? colorActiveText : colorInactiveText;
        eachLabel([c](Text& t) { t.color = c; });
    }
    if (enableFontSizeSwitch) {
        const float size = on ? fontSizeActive : fontSizeInactive;
        eachLabel([size](Text& t) { t.fontSize = size; });
    }
    // Has to come after the size switch, because SetTarget copies the tab's current size. A tab
    // growing from 80 to 120 wide would otherwise leave the highlight at 80. A tab going off does
    // not touch the highlight.
    if (on)
        if (CustomToggleGroup* g = mGroup.Get()) g->SetTarget(GetComponent<RectTransform>(), tweenTime);
}

void CustomToggleTab::OnEnable() {
    Toggle::OnEnable();
    // Restyle reads mGroup, so the group is looked up before it.
    TakeGroup();
    Restyle();
    onValueChanged.push_back(Listener{this});
}

void CustomToggleTab::OnDisable() {
    // Matches on the stored type and then on the owner, so callbacks added by others survive.
    std::erase_if(onValueChanged, [this](const std::function<void(bool)>& f) {
        const Listener* l = f.target<Listener>();
        return l && l->owner == this;
    });
    Toggle::OnDisable();
}

void CustomToggleTab::Start() {
    Toggle::Start();
    // Picks up a group that was assigned after the tab was enabled; the look is not applied again
    // here.
    TakeGroup();
}

void CustomToggleTab::OnPointerClick() {
    if (!isLocked) {
        Toggle::OnPointerClick();
        return;
    }
    if (OnClickOnLock) {
        // Calls a copy, so a handler may replace or clear OnClickOnLock while it runs without
        // destroying the function being executed.
        auto callback = OnClickOnLock;
        callback();
    }
}

STICKDUO_COMPONENT(CustomToggleTab, "Toggle") {
    type.Field(FIELD(imgBackground))
        .Field(FIELD(txtLabel))
        .Field(FIELD(contentsInActive))
        .Field(FIELD(contentsInDeactive))
        .Field(FIELD(additionalLabels))
        .Field(FIELD(enableBgSpriteSwitch))
        .Field(FIELD(sptActiveBackground))
        .Field(FIELD(sptInactiveBackground))
        .Field(FIELD(enableBgColorSwitch))
        .Field(FIELD(colorActiveBackground))
        .Field(FIELD(colorInactiveBackground))
        .Field(FIELD(enableTextColorSwitch))
        .Field(FIELD(colorActiveText))
        .Field(FIELD(colorInactiveText))
        .Field(FIELD(enableSizeSwitch))
        .Field(FIELD(sizeActive))
        .Field(FIELD(sizeDeactive))
        .Field(FIELD(enableFontSizeSwitch))
        .Field(FIELD(fontSizeActive))
        .Field(FIELD(fontSizeInactive))
        .Field(FIELD(tweenTime))
        .Field(FIELD(isLocked));
}

}  // namespace Utilities::Components
