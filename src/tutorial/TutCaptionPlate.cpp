/*
 * Tests the caption after the frame's Updates, so text set in an Update gets its plate in the same
 * frame; the image is written only on a change.
 */
#include "tutorial/TutCaptionPlate.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

using namespace Engine;

void TutCaptionPlate::LateUpdate() {
    UIImage* image = plate ? plate.Get() : GetComponent<UIImage>();
    const Text* text = GetComponent<Text>();
    if (!image || !text) return;
    const bool wanted = !text->text.empty();
    if (image->enabled() != wanted) image->enabled(wanted);
}

STICKDUO_COMPONENT(TutCaptionPlate) { type.Field(FIELD(plate)); }
