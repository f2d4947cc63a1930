/*
 * Fills the component registry with the UI types, so that scene data can create them and set their
 * fields by key, and gives animation clips named get and set functions for a few UI values.
 * RegisterUiComponents is the entry point: it adds the enums, then the components, then calls
 * RegisterUiAnimationProperties. Plain members are bound by member pointer, while values that sit
 * behind a setter are decoded with FieldCodec and handed to it. The stretch key differs in timing:
 * ReadStretch checks it at once but applies it after the other fields.
 */
#include "platform/ui/UiComponents.h"

#include "platform/anim/AnimationProperties.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Easing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIParticleRenderer.h"

namespace Engine {
namespace {

// Adds the two keys that images, texts and UI particles share, and hands the binding back so the
// caller can chain its own fields after them.
template <typename T>
TypeBinding<T>& GraphicFields(TypeBinding<T>& b) {
    // For an inherited member, &T::color is a pointer to a member of the base class. The cast
    // makes it a pointer to a member of T, the class this binding is for.
    return b.Field("color", static_cast<Color T::*>(&T::color)).Field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
}

// Turns the stretch key into anchors, size and position. Only the margins are worked out here; the
// rect itself is written later by the deferred function. True means four zero margins, and false
// leaves the rect as its other keys set it.
void ReadStretch(RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
    float m[4] = {0, 0, 0, 0};  // left, bottom, right, top
    if (j.is_boolean()) {
        if (!j.get<bool>()) return;
    } else if (j.is_array() && j.size() == 4) {
        // JSON integers and decimals both count as numbers, so [10, 20, 30, 40] and [10.5, 0, 0,
        // 0] are accepted, while a string or null among the four is an error.
        for (size_t i = 0; i < 4; ++i) {
            if (!j[i].is_number()) ctx.Fail("expected [left, bottom, right, top] numbers");
            m[i] = j[i].get<float>();
        }
    } else {
        ctx.Fail("expected true or margins [left, bottom, right, top], got " + JsonTypeName(j));
    }
    // The deferred function runs after this one has returned, so it holds copies of the margins
    // and a plain pointer to the component, which has to stay alive at the same address until
    // then.
    RectTransform* target = &rt;
    // After every field, so the pivot is known whatever order the keys come in.
    ctx.Defer([target, l = m[0], b = m[1], r = m[2], t = m[3]](LoadContext&) {
        target->anchorMin = {0, 0};
        target->anchorMax = {1, 1};
        // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
        // size, so margins [10, 20, 30, 40] give (-40, -60).
        target->sizeDelta = {-(l + r), -(b + t)};
        // Uses the new sizeDelta, so it must come after it. Margins [10, 20, 30, 40] with pivot
        // (0.5, 0.5) give x = 10 - 40 * 0.5 = -10 and y = 20 - 60 * 0.5 = -10. In a parent 100
        // wide the rect is then 60 wide around x = 40, from 10 to 70, which leaves the 10 and 30
        // asked for.
        target->anchoredPosition({l + target->sizeDelta.x * target->pivot.x, b + target->sizeDelta.y * target->pivot.y});
    });
}

}  // namespace

// Each property is a getter and a setter that look the component up at every call, so no pointer
// to it is kept between calls. Without the component the getter gives 0, which looks the same as a
// real 0, and the setter does nothing.
void RegisterUiAnimationProperties() {
    AnimationProperties::Register(
        "Image.color.a", [](GameObject* go) { auto* c = go->GetComponent<UIImage>(); return c ? c->color.a : 0.0f; },
        [](GameObject* go, float a) {
            // Only alpha is written, so a clip can fade a picture and keep its red, green and
            // blue.
            if (auto* c = go->GetComponent<UIImage>()) c->color.a = a;
        });
    AnimationProperties::Register(
        "Text.color.a", [](GameObject* go) { auto* c = go->GetComponent<Text>(); return c ? c->color.a : 0.0f; },
        [](GameObject* go, float a) {
            if (auto* c = go->GetComponent<Text>()) c->color.a = a;
        });
    AnimationProperties::Register(
        "CanvasGroup.alpha", [](GameObject* go) { auto* c = go->GetComponent<CanvasGroup>(); return c ? c->alpha : 0.0f; },
        [](GameObject* go, float a) {
            if (auto* c = go->GetComponent<CanvasGroup>()) c->alpha = a;
        });
    AnimationProperties::Register(
        "RectTransform.anchoredPosition.x",
        [](GameObject* go) { auto* c = go->GetComponent<RectTransform>(); return c ? c->anchoredPosition().x : 0.0f; },
        [](GameObject* go, float x) {
            // The setter takes a whole vector, so the current y is read back and passed along.
            // Setting x to 50 on (10, 20) gives (50, 20), which lets separate curves drive x and
            // y.
            if (auto* c = go->GetComponent<RectTransform>()) c->anchoredPosition({x, c->anchoredPosition().y});
        });
    AnimationProperties::Register(
        "RectTransform.anchoredPosition.y",
        [](GameObject* go) { auto* c = go->GetComponent<RectTransform>(); return c ? c->anchoredPosition().y : 0.0f; },
        [](GameObject* go, float y) {
            // Keeps x in the same way, so the two properties can be applied in either order.
            if (auto* c = go->GetComponent<RectTransform>()) c->anchoredPosition({c->anchoredPosition().x, y});
        });
}

// The keys and enum strings below are the format of the scene data: changing one breaks data that
// uses it, while renaming the C++ member behind it does not.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Enum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
    registry.Enum<CanvasScaleMode>(
        {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    registry.Enum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                    {"Expand", ScreenMatchMode::Expand},
                                    {"Shrink", ScreenMatchMode::Shrink}});
    registry.Enum<ImageType>({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    registry.Enum<FillMethod>(
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
    registry.Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                               {"UpperCenter", TextAnchor::UpperCenter},
                               {"UpperRight", TextAnchor::UpperRight},
                               {"MiddleLeft", TextAnchor::MiddleLeft},
                               {"MiddleCenter", TextAnchor::MiddleCenter},
                               {"MiddleRight", TextAnchor::MiddleRight},
                               {"LowerLeft", TextAnchor::LowerLeft},
                               {"LowerCenter", TextAnchor::LowerCenter},
                               {"LowerRight", TextAnchor::LowerRight}});
    // Enums are registered by type, so value names may repeat between them: UpperLeft is also a
    // TextAnchor, and Horizontal below is also a FillMethod.
    registry.Enum<GridLayoutGroup::Corner>({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                            {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                            {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                            {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    registry.Enum<GridLayoutGroup::Axis>(
        {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
    registry.Enum<GridLayoutGroup::Constraint>({{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                                {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    {
        // The names come from Easing itself, so an ease added to Easing::All() can be named in
        // data with no change here.
        std::vector<std::pair<std::string, Ease>> eases;
        for (Ease e : Easing::All()) eases.emplace_back(Easing::Name(e), e);
        registry.Enum<Ease>(std::move(eases));
    }

    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayer", static_cast<std::string Canvas::*>(&Canvas::sortingLayer))
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);

    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Custom("anchoredPosition",
                [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
                    // anchoredPosition is a pair of accessor methods, which leaves no data member
                    // to bind, so the vector is decoded into a local and given to the setter.
                    Vector2 v;
                    FieldCodec<Vector2>::Read(j, v, ctx);
                    rt.anchoredPosition(v);
                })
        .Custom("anchor",
                [](RectTransform& rt, const nlohmann::json& j, LoadContext& ctx) {
                    Vector2 v;
                    FieldCodec<Vector2>::Read(j, v, ctx);
                    rt.SetAnchor(v);
                })
        .Custom("stretch", &ReadStretch);

    {
        // GraphicFields takes a non-const reference, so the binding gets a name before the shared
        // keys are added. The braces let the next type use the name b again.
        auto b = registry.Register<UIImage>("Image");
        GraphicFields(b)
            .Field("sprite", &UIImage::spriteName)
            .Field("type", &UIImage::type)
            .Field("preserveAspect", &UIImage::preserveAspect)
            .Field("fillCenter", &UIImage::fillCenter)
            .Field("fillMethod", &UIImage::fillMethod)
            .Field("fillAmount", &UIImage::fillAmount)
            .Field("fillClockwise", &UIImage::fillClockwise)
            .Field("fillOrigin", &UIImage::fillOrigin)
            .Field("pixelsPerUnitMultiplier", &UIImage::pixelsPerUnitMultiplier)
            .Field("greyscale", &UIImage::greyscale);
    }
    {
        auto b = registry.Register<Text>("Text");
        GraphicFields(b)
            .Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("bold", &Text::bold)
            .Field("alignment", &Text::alignment)
            .Field("wrap", &Text::wrap)
            .Field("richText", &Text::richText)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("bestFit", &Text::bestFit)
            .Field("minSize", &Text::minSize)
            .Field("maxSize", &Text::maxSize);
    }
    {
        // A button binds no keys of its own: what data can set on it comes from the shared
        // selectable fields.
        auto b = registry.Register<Button>("Button");
        BindSelectableFields(b);
    }
    {
        // A toggle has two separate graphic keys: targetGraphic from the shared selectable fields,
        // and its own graphic, bound here.
        auto b = registry.Register<Toggle>("Toggle");
        BindSelectableFields(b)
            .Field("group", &Toggle::group)
            .Field("graphic", &Toggle::graphic)
            .Custom("isOn", [](Toggle& t, const nlohmann::json& j, LoadContext& ctx) {
                // The state goes through a Toggle method instead of straight into a member, hence
                // the custom reader.
                bool v = false;
                FieldCodec<bool>::Read(j, v, ctx);
                t.SetIsOnWithoutNotify(v);
            });
    }
    {
        auto b = registry.Register<UIParticleRenderer>("UIParticleRenderer");
        GraphicFields(b).Field("unitsPerParticleUnit", &UIParticleRenderer::unitsPerParticleUnit);
    }
    registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // This interactable is the group's own field, apart from the one a button or toggle gets from
    // BindSelectableFields.
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::padding)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    registry.Register<ScreenFader>("ScreenFader")
        .Field("channel", &ScreenFader::channel)
        .Field("color", &ScreenFader::color)
        .Field("duration", &ScreenFader::duration)
        .Field("ease", &ScreenFader::ease)
        .Field("startCovered", &ScreenFader::startCovered);

    // These go to AnimationProperties and not into `registry`, so filling a second registry
    // registers the same names again.
    RegisterUiAnimationProperties();
}

}  // namespace Engine
