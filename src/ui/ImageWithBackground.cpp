#include "ui/ImageWithBackground.h"

#include "platform/ui/UIImage.h"

namespace Utilities::Components {

ImageWithBackground::~ImageWithBackground() = default;

}  // namespace Utilities::Components
