/*
 * Looks up the image and label on demand and fits the image's rectangle to the sprites it is
 * given. The sprite setter hands changes to SetSprite, which gets its target from image(), so a
 * first call may search the children and keep what it finds. Resizing keeps state too: a zero
 * mFixedSize is filled from the rectangle once and then governs later sprites.
 */
#include "ui/ImageWithText.h"

#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace Utilities::Components {

namespace {

// Searches each child's whole subtree in turn, so a match deep under the first child wins over a
// shallow one under the second.
template <typename T>
T* FirstBelow(const Engine::Transform& parent) {
    for (Engine::Transform* child : parent.children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>()) return found;
    return nullptr;
}

}  // namespace

Engine::UIImage* ImageWithText::image() {
    // A search that finds nothing leaves mImg empty, so the next call searches again.
    if (!mImg) mImg = FirstBelow<Engine::UIImage>(transform());
    return mImg.Get();
}

Engine::Text* ImageWithText::label() {
    if (!mTxt) mTxt = FirstBelow<Engine::Text>(transform());
    return mTxt.Get();
}

Engine::RectTransform* ImageWithText::rectTransform() const { return GetComponent<Engine::RectTransform>(); }

Engine::SpritePtr ImageWithText::sprite() {
    Engine::UIImage* img = image();
    return img ? img->sprite() : nullptr;
}

void ImageWithText::sprite(Engine::SpritePtr value) {
    // An unchanged sprite skips the resize as well; call SetSprite directly to fit the same sprite
    // again.
    if (value != sprite()) SetSprite(std::move(value));
}

void ImageWithText::SetSprite(Engine::SpritePtr pSprite) {
    Engine::UIImage* img = image();
    if (!img) return;
    img->SetSprite(pSprite);
    if (!mAutoReize || !pSprite) return;
    // Size in units times pixels per unit: 2 x 1 units at 100 gives 200 x 100 pixels.
    const Engine::Vector2 native = pSprite->size() * pSprite->pixelsPerUnit();
    Engine::RectTransform* rect = img->rectTransform();
    // Either side may become a divisor below, so a sprite with an empty side leaves the rectangle
    // as it was.
    if (!rect || native.x <= 0.0f || native.y <= 0.0f) return;
    using Axis = Engine::RectTransform::Axis;
    switch (mAutoReizeType) {
        case AutoResizeType::FixedWith:
            // Read before the rectangle is changed. A width of 50 with a 200 x 100 sprite then
            // gives 50 x 25.
            if (mFixedSize == 0.0f) mFixedSize = rect->size().x;
            rect->SetSizeWithCurrentAnchors(Axis::Horizontal, mFixedSize);
            rect->SetSizeWithCurrentAnchors(Axis::Vertical, mFixedSize * native.y / native.x);
            break;
        case AutoResizeType::FixedHeight:
            if (mFixedSize == 0.0f) mFixedSize = rect->size().y;
            rect->SetSizeWithCurrentAnchors(Axis::Horizontal, native.x * mFixedSize / native.y);
            rect->SetSizeWithCurrentAnchors(Axis::Vertical, mFixedSize);
            break;
        case AutoResizeType::None:
            break;
    }
}

STICKDUO_ENUM(ImageWithText::AutoResizeType,
              {"None", ImageWithText::AutoResizeType::None},
              {"FixedWith", ImageWithText::AutoResizeType::FixedWith},
              {"FixedHeight", ImageWithText::AutoResizeType::FixedHeight});

STICKDUO_COMPONENT(ImageWithText) {
    type.Field(FIELD(mImg))
        .Field(FIELD(mTxt))
        .Field(FIELD(mAutoReize))
        .Field(FIELD(mAutoReizeType))
        .Field(FIELD(mFixedSize));
}

}  // namespace Utilities::Components
