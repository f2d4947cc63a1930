#pragma once
// Turns the vector shapes of a skeleton attachment into images: the fill sprite and,
// when the attachment has one, the outline sprite, both on the same canvas and with
// the pivot at the attachment's origin (so either is placed by the same transform).
#include <vector>

#include "platform/anim/skeleton/AttachmentShape.h"
#include "platform/engine/Color.h"
#include "platform/render/RectF.h"
#include "platform/render/Sprite.h"

namespace Engine {

class AttachmentRasterizer {
public:
    struct Result {
        SpritePtr fill;
        SpritePtr outline;  // null when outlineWidth is 0
    };

    // What the shapes cover in their own space (units), strokes and an outline of
    // `outlineWidth` included.
    static RectF Bounds(const std::vector<AttachmentShape>& shapes, float outlineWidth);
    // Rasterises at `pixelsPerUnit`; `name` names the sprites.
    static Result Rasterize(const std::string& name, const std::vector<AttachmentShape>& shapes, float outlineWidth,
                            Color outlineColor, float pixelsPerUnit);
};

}  // namespace Engine
