#pragma once
// Component types of the skeletal animation module, for scene data.
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

// Registers "SkeletonAnimation" (a Drawable: sortingLayer, orderInLayer, plus
// skeletonData, initialSkinName, animationName, loop, timeScale, useUnscaledTime, flipX,
// color) and "SkeletonView" (a UI graphic: skeletonData, skin, animation, loop,
// timeScale, unscaledTime, flipX, zoom, figurePivot, color, raycastTarget), and the
// clip property "SkeletonView.color.a". The rig is loaded while the scene is built, and
// the skin and animation names are checked against it, so a typo fails the scene load
// naming the object and field.
//
//   { "name": "Model", "components": [
//       { "RectTransform": { "anchor": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [420, 520] } },
//       { "SkeletonView": { "skin": "7_1", "animation": "idle", "raycastTarget": false } } ] }
void RegisterSkeletonComponents(ComponentRegistry& registry);

}  // namespace Engine
