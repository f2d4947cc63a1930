#pragma once
// The data fields every tutorial level script shares (TutLevelBase's), for the .cpp
// files that register the level scripts.
#include "platform/engine/ComponentRegistry.h"
#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "tutorial/TutLevelBase.h"
#include "ui/SimpleTMPButton.h"

// The lock, the five controls and the hand every level script has.
template <typename T>
Engine::TypeBinding<T>& BindTutLevelFields(Engine::TypeBinding<T>& b) {
    return b.Field("imgLockTutorial", &TutLevelBase::imgLockTutorial)
        .Field("btnLeft", &TutLevelBase::btnLeft)
        .Field("btnRight", &TutLevelBase::btnRight)
        .Field("btnSwap", &TutLevelBase::btnSwap)
        .Field("btnJump", &TutLevelBase::btnJump)
        .Field("btnCamera", &TutLevelBase::btnCamera)
        .Field("imgTutHand", &TutLevelBase::imgTutHand)
        .Field("txtKeyHint", &TutLevelBase::txtKeyHint)
        .Field("keyHint", &TutLevelBase::keyHint);
}
