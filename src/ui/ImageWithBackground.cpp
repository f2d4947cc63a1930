/*
 * Registers the component with its one extra field, and defines its destructor where the image
 * type is complete.
 */
#include "ui/ImageWithBackground.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/UIImage.h"

namespace Utilities::Components {

ImageWithBackground::~ImageWithBackground() = default;

STICKDUO_COMPONENT(ImageWithBackground, "ImageWithText") { type.Field(FIELD(mImgBackground)); }

}  // namespace Utilities::Components
