/*
 * Tells the component registry about the toolkit's buttons, toggles, alignment, sizing and image
 * components, so that their fields and some methods can be reached by name. One function does the
 * whole job: it registers enum names and then the component types, chaining each type's fields
 * onto the binding that Register returns. Two templates bind the fields that several button or
 * toggle types share, while two other types name their base through Inherit instead. The strings
 * are independent of the C++ names, so renaming a member leaves its key as it was.
 */
#include "ui/UiToolkitComponents.h"

#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiComponents.h"
#include "ui/ContentRectSizeFilter.h"
#include "ui/CustomToggleGroup.h"
#include "ui/CustomToggleSlider.h"
#include "ui/CustomToggleTab.h"
#include "ui/HorizontalAlignmentUI.h"
#include "ui/ImageWithBackground.h"
#include "ui/ImageWithText.h"
#include "ui/JustButton.h"
#include "ui/MyAlignment.h"
#include "ui/ResolutionFixer.h"
#include "ui/SimpleButton.h"
#include "ui/SimpleTMPButton.h"
#include "ui/UIGridScaler.h"

using namespace Engine;
using namespace Utilities::Components;

namespace {

// Binds the fields that JustButton and the types derived from it have in common, and returns the
// same binding so that the caller can chain its own fields. The casts matter for derived types:
// for an inherited member, &T::mImg has the type pointer to member of the base, not of T.
// Converting it to a T pointer keeps the owner type equal to the type being bound. A field added
// to JustButton for level data needs one line here to reach all three button types.
template <typename T>
TypeBinding<T>& JustButtonFields(TypeBinding<T>& b) {
    return BindSelectableFields(b)
        .Field("mPivotForFX", static_cast<JustButton::PivotForScale T::*>(&T::mPivotForFX))
        .Field("mEnabledFX", static_cast<bool T::*>(&T::mEnabledFX))
        .Field("mImg", static_cast<Ref<UIImage> T::*>(&T::mImg))
        .Field("mRelatedObjects", static_cast<std::vector<Ref<RectTransform>> T::*>(&T::mRelatedObjects))
        .Field("mInitialScale", static_cast<Vector3 T::*>(&T::mInitialScale))
        .Field("mPlaySound", static_cast<bool T::*>(&T::mPlaySound))
        .Field("mImgSwapEnabled", static_cast<bool T::*>(&T::mImgSwapEnabled))
        .Field("mImgActive", static_cast<std::string T::*>(&T::mImgActive))
        .Field("mImgInactive", static_cast<std::string T::*>(&T::mImgInactive));
}

// Does for the toggle types what JustButtonFields does for the buttons, with the same casts for
// inherited members. T must also offer SetIsOnWithoutNotify, which the isOn reader calls.
template <typename T>
TypeBinding<T>& ToggleFields(TypeBinding<T>& b) {
    return BindSelectableFields(b)
        .Field("group", static_cast<Ref<ToggleGroup> T::*>(&T::group))
        .Field("graphic", static_cast<Ref<Graphic> T::*>(&T::graphic))
        .Custom("isOn", [](T& t, const nlohmann::json& j, LoadContext& ctx) {
            // The state goes through a setter instead of being written straight into a member,
            // hence the custom reader. v starts as false, so a read that stores nothing turns the
            // toggle off.
            bool v = false;
            FieldCodec<bool>::Read(j, v, ctx);
            t.SetIsOnWithoutNotify(v);
        });
}

}  // namespace

// Each type name passed to Register must be unique to its type and equal to the string that any
// Inherit call uses for it.
void RegisterUiToolkitComponents(ComponentRegistry& registry) {
    // These names serve mPivotForFX, which JustButtonFields binds for all three button types, so
    // one registration covers them.
    registry.Enum<JustButton::PivotForScale>({{"Bot", JustButton::PivotForScale::Bot},
                                              {"Top", JustButton::PivotForScale::Top},
                                              {"TopLeft", JustButton::PivotForScale::TopLeft},
                                              {"BotLeft", JustButton::PivotForScale::BotLeft},
                                              {"TopRight", JustButton::PivotForScale::TopRight},
                                              {"BotRight", JustButton::PivotForScale::BotRight},
                                              {"Center", JustButton::PivotForScale::Center}});
    {
        // The binding is kept in a named variable because the helper takes a non-const reference,
        // which a temporary cannot bind to. The braces let each block reuse the name b.
        auto b = registry.Register<JustButton>("JustButton");
        JustButtonFields(b);
    }
    {
        auto b = registry.Register<SimpleButton>("SimpleButton");
        // mLabel is declared in SimpleButton itself, so its pointer already has the right owner
        // type and needs no cast.
        JustButtonFields(b).Field("mLabel", &SimpleButton::mLabel);
    }
    {
        auto b = registry.Register<SimpleTMPButton>("SimpleTMPButton");
        // The shared button fields come first, then the four that SimpleTMPButton adds. The same
        // four are bound in SimpleTMPButton.cpp, so a change to one list belongs in the other too.
        JustButtonFields(b)
            .Field("mLabelTMP", &SimpleTMPButton::mLabelTMP)
            .Field("mFontColorSwap", &SimpleTMPButton::mFontColorSwap)
            .Field("mFontColorActive", &SimpleTMPButton::mFontColorActive)
            .Field("mFontColorInactive", &SimpleTMPButton::mFontColorInactive);
    }
    // allowSwitchOff is cast for the same reason as the shared button fields, while
    // dynamicBackground is the group's own.
    registry.Register<CustomToggleGroup>("CustomToggleGroup")
        .Field("allowSwitchOff", static_cast<bool CustomToggleGroup::*>(&CustomToggleGroup::allowSwitchOff))
        .Field("dynamicBackground", &CustomToggleGroup::dynamicBackground);
    {
        auto b = registry.Register<CustomToggleSlider>("CustomToggleSlider");
        // ToggleFields supplies group, graphic and isOn; the chain adds only what the slider
        // itself declares.
        ToggleFields(b)
            .Field("toggleTransform", &CustomToggleSlider::toggleTransform)
            .Field("onPosition", &CustomToggleSlider::onPosition)
            .Field("offPosition", &CustomToggleSlider::offPosition)
            .Field("enableOnOffContent", &CustomToggleSlider::enableOnOffContent)
            .Field("onObject", &CustomToggleSlider::onObject)
            .Field("offObject", &CustomToggleSlider::offObject)
            .Field("enableOnOffColor", &CustomToggleSlider::enableOnOffColor)
            .Field("onColor", &CustomToggleSlider::onColor)
            .Field("offColor", &CustomToggleSlider::offColor)
            .Field("txtLabel", &CustomToggleSlider::txtLabel);
    }
    {
        auto b = registry.Register<CustomToggleTab>("CustomToggleTab");
        // The keys for the off state are not spelled alike: contentsInDeactive and sizeDeactive
        // stand beside colorInactiveText and fontSizeInactive. Copy a key from here rather than
        // deriving it from its neighbour.
        ToggleFields(b)
            .Field("imgBackground", &CustomToggleTab::imgBackground)
            .Field("txtLabel", &CustomToggleTab::txtLabel)
            .Field("contentsInActive", &CustomToggleTab::contentsInActive)
            .Field("contentsInDeactive", &CustomToggleTab::contentsInDeactive)
            .Field("additionalLabels", &CustomToggleTab::additionalLabels)
            .Field("enableBgSpriteSwitch", &CustomToggleTab::enableBgSpriteSwitch)
            .Field("sptActiveBackground", &CustomToggleTab::sptActiveBackground)
            .Field("sptInactiveBackground", &CustomToggleTab::sptInactiveBackground)
            .Field("enableBgColorSwitch", &CustomToggleTab::enableBgColorSwitch)
            .Field("colorActiveBackground", &CustomToggleTab::colorActiveBackground)
            .Field("colorInactiveBackground", &CustomToggleTab::colorInactiveBackground)
            .Field("enableTextColorSwitch", &CustomToggleTab::enableTextColorSwitch)
            .Field("colorActiveText", &CustomToggleTab::colorActiveText)
            .Field("colorInactiveText", &CustomToggleTab::colorInactiveText)
            .Field("enableSizeSwitch", &CustomToggleTab::enableSizeSwitch)
            .Field("sizeActive", &CustomToggleTab::sizeActive)
            .Field("sizeDeactive", &CustomToggleTab::sizeDeactive)
            .Field("enableFontSizeSwitch", &CustomToggleTab::enableFontSizeSwitch)
            .Field("fontSizeActive", &CustomToggleTab::fontSizeActive)
            .Field("fontSizeInactive", &CustomToggleTab::fontSizeInactive)
            .Field("tweenTime", &CustomToggleTab::tweenTime)
            .Field("isLocked", &CustomToggleTab::isLocked);
    }

    registry.Enum<HorizontalAlignmentUI::Alignment>({{"Left", HorizontalAlignmentUI::Alignment::Left},
                                                     {"Right", HorizontalAlignmentUI::Alignment::Right},
                                                     {"Center", HorizontalAlignmentUI::Alignment::Center}});
    // The key is FixedWith, spelled like the enumerator; data that uses another spelling would not
    // name this value.
    registry.Enum<ImageWithText::AutoResizeType>({{"None", ImageWithText::AutoResizeType::None},
                                                  {"FixedWith", ImageWithText::AutoResizeType::FixedWith},
                                                  {"FixedHeight", ImageWithText::AutoResizeType::FixedHeight}});
    registry.Register<MyAlignment>("MyAlignment").Method("Align", &MyAlignment::Align);
    // MyAlignment is registered just above, and Inherit refers to it by that string, so Align is
    // not listed again here.
    registry.Register<HorizontalAlignmentUI>("HorizontalAlignmentUI")
        .Inherit("MyAlignment")
        .Field("maxContainerWidth", &HorizontalAlignmentUI::maxContainerWidth)
        .Field("alignmentType", &HorizontalAlignmentUI::alignmentType)
        .Field("cellDistance", &HorizontalAlignmentUI::cellDistance)
        .Field("tweenTime", &HorizontalAlignmentUI::tweenTime)
        .Field("autoWhenStart", &HorizontalAlignmentUI::autoWhenStart)
        .Field("yOffset", &HorizontalAlignmentUI::yOffset);
    // Both methods are bound under their own names, so sizing and repositioning can be requested
    // separately.
    registry.Register<ContentRectSizeFilter>("ContentRectSizeFilter")
        .Field("m_Content", &ContentRectSizeFilter::m_Content)
        .Field("m_ChildPosOffset", &ContentRectSizeFilter::m_ChildPosOffset)
        .Field("m_ContentSizeBonus", &ContentRectSizeFilter::m_ContentSizeBonus)
        .Method("AutoSize", &ContentRectSizeFilter::AutoSize)
        .Method("RepositionChildren", &ContentRectSizeFilter::RepositionChildren);
    // UIGridScaler.cpp binds the same seven fields; keep the two lists in step.
    registry.Register<UIGridScaler>("UIGridScaler")
        .Field("mGridLayoutGroup", &UIGridScaler::mGridLayoutGroup)
        .Field("autoScaleWidth", &UIGridScaler::autoScaleWidth)
        .Field("cellMinWidth", &UIGridScaler::cellMinWidth)
        .Field("cellMaxWidth", &UIGridScaler::cellMaxWidth)
        .Field("autoScaleHeight", &UIGridScaler::autoScaleHeight)
        .Field("cellMinHeight", &UIGridScaler::cellMinHeight)
        .Field("cellMaxHeight", &UIGridScaler::cellMaxHeight);
    // Match is bound by name so that a scene control can call it, for example after the screen has
    // changed.
    registry.Register<ResolutionFixer>("ResolutionFixer")
        .Field("camera", &ResolutionFixer::camera)
        .Method("Match", &ResolutionFixer::Match);
    // mAutoReize and mAutoReizeType are spelled this way in the keys as well as in the members;
    // correcting only the member would leave the key unchanged.
    registry.Register<ImageWithText>("ImageWithText")
        .Field("mImg", &ImageWithText::mImg)
        .Field("mTxt", &ImageWithText::mTxt)
        .Field("mAutoReize", &ImageWithText::mAutoReize)
        .Field("mAutoReizeType", &ImageWithText::mAutoReizeType)
        .Field("mFixedSize", &ImageWithText::mFixedSize);
    // Through Inherit the five ImageWithText fields are not repeated, so only the background image
    // is listed.
    registry.Register<ImageWithBackground>("ImageWithBackground")
        .Inherit("ImageWithText")
        .Field("mImgBackground", &ImageWithBackground::mImgBackground);
}
