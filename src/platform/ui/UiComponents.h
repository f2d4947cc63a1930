#pragma once
// Registers the UI components for scene data, with their fields by name:
//   Canvas, RectTransform, Image (class UIImage), Text, Button, Toggle, ToggleGroup,
//   CanvasGroup, GridLayoutGroup, ScreenFader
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
namespace Engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);
// The animatable properties alone (RegisterUiComponents calls it).
void RegisterUiAnimationProperties();

}  // namespace Engine
