#pragma once
// An ImageWithText with a background image behind it, for the screens to restyle; the
// component itself does nothing with mImgBackground.
#include "platform/engine/Object.h"
#include "ui/ImageWithText.h"

namespace Utilities::Components {

class ImageWithBackground : public ImageWithText {
public:
    ~ImageWithBackground() override;

    // Level data.
    Engine::Ref<Engine::UIImage> mImgBackground;
};

}  // namespace Utilities::Components
