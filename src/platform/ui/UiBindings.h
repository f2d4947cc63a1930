#pragma once
// Data fields shared by UI classes, added to a binding of T: a selectable's (Button,
// Toggle, the kit's touch controls, the game's own buttons) and a graphic's. Included
// only by the .cpp files that register these types.
//
// A UI object in a scene file:
//   { "name": "Play", "components": [
//       { "RectTransform": { "anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 260],
//                            "sizeDelta": [620, 200] } },
//       { "Image": { "sprite": "ui/button_green", "type": "Sliced" } },
//       { "Button": {} } ] }
// "anchor" sets both anchors to one point (instead of anchorMin and anchorMax);
// "stretch" fills the parent: true, or margins [left, bottom, right, top] in canvas
// units; it sets the anchors to 0..1 and replaces sizeDelta and anchoredPosition.
// The object's "position" is not used for objects inside a canvas (anchoredPosition
// places them); a canvas's own object is placed by the canvas.
#include "platform/engine/Color.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace Engine {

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

template <typename T>
TypeBinding<T>& BindGraphicFields(TypeBinding<T>& b) {
    return b.Field("color", static_cast<Color T::*>(&T::color)).Field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
}

}  // namespace Engine
