/*
 * Combines a graphic's own colour with the toolkit's per channel; the group alpha scales only the
 * alpha channel.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * mRendererColor.r, color.g * mRendererColor.g, color.b * mRendererColor.b,
            color.a * mRendererColor.a * groupAlpha};
}

}  // namespace Engine
