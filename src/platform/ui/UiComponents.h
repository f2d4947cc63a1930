#pragma once
// Registers the UI components for scene data, with their fields by name:
//   Canvas, RectTransform, Image (class UIImage), Text, Button, Toggle, ToggleGroup,
//   CanvasGroup, GridLayoutGroup, ScreenFader, UIParticleRenderer
// and their enums by value name ("ScreenSpaceOverlay", "Expand", "Sliced", "Radial360",
// "MiddleCenter", "FixedColumnCount", ...), and the properties clips animate:
//   "Image.color.a", "Text.color.a", "CanvasGroup.alpha",
//   "RectTransform.anchoredPosition.x", "RectTransform.anchoredPosition.y".
//
// A UI object in a scene file:
//   { "name": "Play", "components": [
//       { "RectTransform": { "anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 260],
//                            "sizeDelta": [620, 200] } },
//       { "Image": { "sprite": "ui/button_green", "type": "Sliced" } },
//       { "Button": {} } ],
//     "children": [ { "name": "Label", "components": [
//       { "RectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
//       { "Text": { "text": "PLAY", "fontSize": 84, "bold": true, "alignment": "MiddleCenter",
//                   "color": "#FFFFFF" } } ] } ] }
// "anchor" sets both anchors to one point (instead of anchorMin and anchorMax);
// "stretch" fills the parent: true, or margins [left, bottom, right, top] in canvas
// units; it sets the anchors to 0..1 and replaces sizeDelta and anchoredPosition.
// The object's "position" is not used for objects inside a canvas (anchoredPosition
// places them); a canvas's own object is placed by the canvas.
#include "platform/engine/Color.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Object.h"

namespace Engine {

class Graphic;

void RegisterUiComponents(ComponentRegistry& registry);

// The fields every selectable (Button, Toggle and the game's own buttons and toggles)
// has in data, added to a binding of T.
template <typename T>
TypeBinding<T>& BindSelectableFields(TypeBinding<T>& b) {
    return b.Field("interactable", static_cast<bool T::*>(&T::interactable))
        .Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&T::targetGraphic))
        .Field("normalColor", static_cast<Color T::*>(&T::normalColor))
        .Field("highlightedColor", static_cast<Color T::*>(&T::highlightedColor))
        .Field("pressedColor", static_cast<Color T::*>(&T::pressedColor))
        .Field("disabledColor", static_cast<Color T::*>(&T::disabledColor))
        .Field("colorMultiplier", static_cast<float T::*>(&T::colorMultiplier))
        .Field("fadeDuration", static_cast<float T::*>(&T::fadeDuration));
}
// The animatable properties alone (RegisterUiComponents calls it).
void RegisterUiAnimationProperties();

}  // namespace Engine
