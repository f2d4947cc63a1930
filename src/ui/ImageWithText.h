#pragma once
// An image with a label (an icon and its count, a reward and its name) that can size
// its image to the proportions of the sprite it is given.
//
// image() is mImg, or, while that is empty, the first active image found below the
// object (its children, depth first; the object's own image is not taken), kept in
// mImg once found; label() the same for mTxt and a Text.
//
// SetSprite(sprite): the image shows `sprite`. With mAutoReize and a sprite, the
// image's rect is resized (canvas units) to the sprite's proportions, its pixel size
// (nw, nh):
//   FixedWith    (mFixedSize, mFixedSize × nh / nw);
//   FixedHeight  (nw × mFixedSize / nh, mFixedSize);
//   None         left alone.
// An mFixedSize of 0 is taken, once, from the image's current width (FixedWith) or
// height (FixedHeight) and kept in mFixedSize. Without an image nothing happens.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Sprite.h"

namespace Engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace Engine

namespace Utilities::Components {

class ImageWithText : public Engine::Component {
public:
    enum class AutoResizeType { None = 0, FixedWith = 1, FixedHeight = 2 };

    // Level data.
    Engine::Ref<Engine::UIImage> mImg;
    Engine::Ref<Engine::Text> mTxt;
    bool mAutoReize = false;
    AutoResizeType mAutoReizeType = AutoResizeType::None;
    float mFixedSize = 0.0f;  // canvas units; 0: the image's size at the first resize

    Engine::UIImage* image();
    Engine::Text* label();
    // Its own RectTransform (nullptr when it has none).
    Engine::RectTransform* rectTransform() const;

    // The image's sprite (nullptr without an image or a sprite).
    Engine::SpritePtr sprite();
    // SetSprite(value) when `value` is not the sprite shown now.
    void sprite(Engine::SpritePtr value);
    void SetSprite(Engine::SpritePtr pSprite);
};

}  // namespace Utilities::Components
