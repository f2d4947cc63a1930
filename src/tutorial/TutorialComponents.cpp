/*
 * Ties the tutorial component classes to the names that scene data uses for them, and ties their
 * members to the names of data fields and callable methods. Each registration gives a name and a
 * type, then chains its members onto the binding it gets back. The two level scripts share one
 * template for the fields of their common base and then add their own. The strings are what the
 * data matches, so a C++ member can be renamed freely while its string stays as it is.
 */
#include "tutorial/TutorialComponents.h"

#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tutorial/HoledLayerMask.h"
#include "tutorial/TutCaptionPlate.h"
#include "tutorial/TutHand.h"
#include "tutorial/TutHandBob.h"
#include "tutorial/TutLevel1.h"
#include "tutorial/TutLevel2.h"
#include "tutorial/TutShow.h"
#include "tutorial/TutSwapNotiLevel2.h"
#include "ui/SimpleTMPButton.h"

namespace {

// The lock, the five controls and the hand every level script has.
template <typename T>
void BindCommon(Engine::TypeBinding<T>& b) {
    // These are pointers to members of TutLevelBase, so T has to derive from it. A field added to
    // this chain reaches both level scripts at once.
    b.Field("imgLockTutorial", &TutLevelBase::imgLockTutorial)
        .Field("btnLeft", &TutLevelBase::btnLeft)
        .Field("btnRight", &TutLevelBase::btnRight)
        .Field("btnSwap", &TutLevelBase::btnSwap)
        .Field("btnJump", &TutLevelBase::btnJump)
        .Field("btnCamera", &TutLevelBase::btnCamera)
        .Field("imgTutHand", &TutLevelBase::imgTutHand)
        .Field("txtKeyHint", &TutLevelBase::txtKeyHint)
        .Field("keyLeft", &TutLevelBase::keyLeft)
        .Field("keyRight", &TutLevelBase::keyRight)
        .Field("keySwap", &TutLevelBase::keySwap)
        .Field("keyJump", &TutLevelBase::keyJump)
        .Field("keyCamera", &TutLevelBase::keyCamera);
}

}  // namespace

void RegisterTutorialComponents(Engine::ComponentRegistry& registry) {
    {
        // The binding needs a name here because BindCommon takes it by non-const reference, which
        // a temporary cannot bind to.
        auto b = registry.Register<TutLevel1>("TutLevel1");
        BindCommon(b);
        b.Field("txtInfo", &TutLevel1::txtInfo);
    }
    {
        auto b = registry.Register<TutLevel2>("TutLevel2");
        BindCommon(b);
        b.Field("txtCamera", &TutLevel2::txtCamera).Field("txtSwap", &TutLevel2::txtSwap);
    }
    // This one derives straight from Component, so its hand and swap button are bound here and not
    // through BindCommon.
    registry.Register<TutSwapNotiLevel2>("TutSwapNotiLevel2")
        .Field("imgTutHand", &TutSwapNotiLevel2::imgTutHand)
        .Field("btnSwap", &TutSwapNotiLevel2::btnSwap);
    registry.Register<TutShow>("TutShow");
    registry.Register<TutHandBob>("TutHandBob").Field("reach", &TutHandBob::reach).Field("period", &TutHandBob::period);
    registry.Register<TutCaptionPlate>("TutCaptionPlate").Field("plate", &TutCaptionPlate::plate);
    registry.Register<TutHand>("TutHand").Field("btnFocus", &TutHand::btnFocus).Field("level", &TutHand::level);
    {
        using Utilities::Components::HoledLayerMask;
        // Of these registrations only this one binds methods, since data-bound events may call
        // them.
        registry.Register<HoledLayerMask>("HoledLayerMask")
            .Field("rectContainer", &HoledLayerMask::rectContainer)
            .Field("imgHole", &HoledLayerMask::imgHole)
            .Field("imgLeft", &HoledLayerMask::imgLeft)
            .Field("imgRight", &HoledLayerMask::imgRight)
            .Field("imgTop", &HoledLayerMask::imgTop)
            .Field("imgBot", &HoledLayerMask::imgBot)
            .Field("testTarget", &HoledLayerMask::testTarget)
            .Method("Active", &HoledLayerMask::Active)
            .Method("Lock", &HoledLayerMask::Lock)
            .Method("ClearSpriteMask", &HoledLayerMask::ClearSpriteMask);
    }
}
