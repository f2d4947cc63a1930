#pragma once
// Wraps a content rectangle (typically a scroll view's content) around its children,
// and scrolls it to one of them. All values are canvas units.
//
// The children are the direct children of m_Content that have a RectTransform, active
// or not, taken on first use and kept: add children before the first call.
//
// AutoSize(): the children's bounds, m_ChilBotLeft and m_ChildTopRight, are the
// component-wise min and max of (0, 0) and every child's BotLeft and TopRight (see
// TransformExtension), so they always hold the content's anchor reference point;
// m_Content's rect size := m_ChildTopRight - m_ChilBotLeft + m_ContentSizeBonus.
//
// RepositionChildren(): AutoSize(), then every child moves by the same offset, which
// centres the children's bounds on the children's anchor reference point (the
// content's centre for children anchored there), then AutoSize() again; the size is
// the same before and after the move.
//
// MoveContentToChild(index, smooth): sets m_Content's anchored position so that the
// child's pivot comes to the content's anchor reference point, less m_ChildPosOffset
// (TransformExtension::CovertAnchoredPosFromChildToParent - m_ChildPosOffset), at once;
// `smooth` is accepted for callers and changes nothing. An index outside the children
// logs the error "Index is invalid" and changes nothing.
//
// Without m_Content every operation does nothing (MoveContentToChild logs the error,
// as there are no children).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Utilities::Components {

class ContentRectSizeFilter : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::RectTransform> m_Content;
    Engine::Vector2 m_ChildPosOffset;    // subtracted from the position MoveContentToChild gives the content
    Engine::Vector2 m_ContentSizeBonus;  // added to the children's bounds

    void AutoSize();
    void RepositionChildren();
    void MoveContentToChild(int pIndex, bool pSmooth);

    // The children's bounds of the last AutoSize(), in m_Content's children's frame.
    Engine::Vector2 childTopRight() const { return m_ChildTopRight; }
    Engine::Vector2 childBotLeft() const { return m_ChilBotLeft; }

private:
    void TakeChildren();

    std::vector<Engine::Ref<Engine::RectTransform>> m_Children;
    bool mChildrenTaken = false;
    Engine::Vector2 m_ChildTopRight;
    Engine::Vector2 m_ChilBotLeft;
};

}  // namespace Utilities::Components
