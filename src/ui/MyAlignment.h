#pragma once
// The base of the toolkit's arrangers: a component that places the children of its
// object. Align() places them at once; AlignByTweener(onFinish) moves them there over
// time and then calls onFinish. The base does neither (and never calls onFinish);
// scene controls and panels call these on whichever arranger a panel has.
#include <functional>

#include "platform/engine/Component.h"

namespace Utilities::Components {

class MyAlignment : public Engine::Component {
public:
    virtual void Align();
    virtual void AlignByTweener(std::function<void()> onFinish);
};

}  // namespace Utilities::Components
