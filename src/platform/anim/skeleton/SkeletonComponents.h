#pragma once
// Component types of the skeletal animation module, for scene data.
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

// Registers "SkeletonAnimation" (a Drawable: sortingLayer, orderInLayer, plus
// skeletonData, initialSkinName, animationName, loop, timeScale, useUnscaledTime, flipX,
// color) and "SkeletonView" (the same without the drawable fields, plus zoom). The rig
// is loaded while the scene is built, and the skin and animation names are checked
// against it, so a typo fails the scene load naming the object and field.
void RegisterSkeletonComponents(ComponentRegistry& registry);

}  // namespace Engine
