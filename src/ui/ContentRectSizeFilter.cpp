/*
 * Measures the bounds of a content rectangle's children and uses them to size the content or to
 * recentre the children; it can also scroll to one child. The operations share a child list that
 * is filled once, and they check each reference for null on use. AutoSize leaves the bounds in two
 * members that RepositionChildren reads straight afterwards, so the measuring has to come first.
 */
#include "ui/ContentRectSizeFilter.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/TransformExtension.h"

namespace Utilities::Components {

using Utilities::Common::TransformExtension;

void ContentRectSizeFilter::TakeChildren() {
    if (mChildrenTaken) return;
    Engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    for (Engine::Transform* child : content->transform().children())
        if (auto* rect = child->gameObject()->GetComponent<Engine::RectTransform>()) m_Children.emplace_back(rect);
    // Set only once a content was found, so a call made before m_Content is assigned does not fix
    // an empty list for good.
    mChildrenTaken = true;
}

void ContentRectSizeFilter::AutoSize() {
    Engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    TakeChildren();
    // Starting again from zero drops the last pass's bounds. A child spanning x 10 to 110 gives 0
    // to 110, so the width is 110 plus the bonus.
    m_ChildTopRight = {};
    m_ChilBotLeft = {};
    for (const auto& ref : m_Children) {
        const Engine::RectTransform* child = ref.Get();
        if (!child) continue;
        const Engine::Vector2 topRight = TransformExtension::TopRight(*child);
        const Engine::Vector2 botLeft = TransformExtension::BotLeft(*child);
        m_ChildTopRight = {std::max(m_ChildTopRight.x, topRight.x), std::max(m_ChildTopRight.y, topRight.y)};
        m_ChilBotLeft = {std::min(m_ChilBotLeft.x, botLeft.x), std::min(m_ChilBotLeft.y, botLeft.y)};
    }
    const Engine::Vector2 size = m_ChildTopRight - m_ChilBotLeft + m_ContentSizeBonus;
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
}

void ContentRectSizeFilter::RepositionChildren() {
    Engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    AutoSize();
    const Engine::Vector2 size = content->size();
    const Engine::Vector2 pivot = content->pivot;
    // The pivot terms cancel out, leaving the middle of the bounds. With x from -20 to 110 and a
    // bonus of 20 the size is 150, and 110 - 75 + 10 = 45.
    const Engine::Vector2 shift{
        m_ChildTopRight.x - size.x * (1.0f - pivot.x) + 0.5f * m_ContentSizeBonus.x - size.x * (pivot.x - 0.5f),
        m_ChildTopRight.y - size.y * (1.0f - pivot.y) + 0.5f * m_ContentSizeBonus.y - size.y * (pivot.y - 0.5f)};
    for (const auto& ref : m_Children)
        if (Engine::RectTransform* child = ref.Get()) child->anchoredPosition(child->anchoredPosition() - shift);
    // The stored bounds still describe the places before the move, so they are measured again.
    AutoSize();
}

void ContentRectSizeFilter::MoveContentToChild(int pIndex, bool /*pSmooth*/) {
    // Must precede the range check, which reads the list, as this may be the first call made.
    TakeChildren();
    if (pIndex < 0 || static_cast<size_t>(pIndex) >= m_Children.size()) {
        Engine::Log::Error("Index is invalid");
        return;
    }
    Engine::RectTransform* content = m_Content.Get();
    const Engine::RectTransform* child = m_Children[static_cast<size_t>(pIndex)].Get();
    if (!content || !child) return;
    content->anchoredPosition(TransformExtension::CovertAnchoredPosFromChildToParent(*child, *content) - m_ChildPosOffset);
}

STICKDUO_COMPONENT(ContentRectSizeFilter) {
    type.Field(FIELD(m_Content))
        .Field(FIELD(m_ChildPosOffset))
        .Field(FIELD(m_ContentSizeBonus))
        .Method("AutoSize", &ContentRectSizeFilter::AutoSize)
        .Method("RepositionChildren", &ContentRectSizeFilter::RepositionChildren);
}

}  // namespace Utilities::Components
