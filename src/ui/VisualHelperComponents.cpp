/*
 * Ties the type, field and enumeration names that scene data uses to the C++ classes and members
 * behind them, in one function that fills the registry its caller passes in.
 */
#include "ui/VisualHelperComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CFX_ParticleEffect.h"
#include "ui/IFade.h"
#include "ui/OcclusionCulledRenderer.h"
#include "ui/OcclusionCuller.h"
#include "ui/OptimizedScrollItem.h"
#include "ui/OptimizedScrollItemTest.h"
#include "ui/UIDragController.h"

using namespace Engine;
using namespace Utilities::Components;

void RegisterVisualHelperComponents(ComponentRegistry& registry) {
    // The strings are the data's spelling, separate from the enumerators: renaming Self in C++
    // leaves scene data valid as long as "Self" stays here.
    registry.Enum<RendererCachingScheme>({{"Self", RendererCachingScheme::Self},
                                          {"Manual", RendererCachingScheme::Manual},
                                          {"Children", RendererCachingScheme::Children}});
    registry.Register<OcclusionCuller>("OcclusionCuller").Field("mainCamera", &OcclusionCuller::mainCamera);
    registry.Register<OcclusionCulledRenderer>("OcclusionCulledRenderer")
        .Field("isStatic", &OcclusionCulledRenderer::isStatic)
        .Field("renderers", &OcclusionCulledRenderer::renderers)
        .Field("scheme", &OcclusionCulledRenderer::scheme);
    registry.Register<CFX_ParticleEffect>("CFX_ParticleEffect")
        .Field("renderers", &CFX_ParticleEffect::renderers)
        .Field("lifeTime", &CFX_ParticleEffect::lifeTime);
    registry.Register<OptimizedScrollItem>("OptimizedScrollItem");
    // The base is given by its registered name, not its C++ type, so this string must match the
    // one in the registration just above; the compiler cannot catch a mismatch.
    registry.Register<OptimizedScrollItemTest>("OptimizedScrollItemTest")
        .Inherit("OptimizedScrollItem")
        .Field("mTxtIndex", &OptimizedScrollItemTest::mTxtIndex);
    registry.Register<UIDragController>("UIDragController").Field("dragContainer", &UIDragController::dragContainer);
    // Registered without fields: scene data can name the type but has no values to set on it.
    registry.Register<IFade>("IFade");
}
