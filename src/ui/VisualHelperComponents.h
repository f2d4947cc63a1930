#pragma once
// Component types of the in-house visual helpers, for scene data: OcclusionCuller
// ("mainCamera"), OcclusionCulledRenderer ("isStatic", "renderers", "scheme" by value
// name "Self", "Manual", "Children"), CFX_ParticleEffect ("renderers", "lifeTime"),
// OptimizedScrollItem, OptimizedScrollItemTest ("mTxtIndex"), UIDragController
// ("dragContainer") and IFade. State (registered objects, counts, row indices) and
// callbacks (onHidden) are code's, not data.
#include "platform/engine/ComponentRegistry.h"

void RegisterVisualHelperComponents(Engine::ComponentRegistry& registry);
