/*
 * Gives arrangers do-nothing defaults to override, and registers Align as a method under its name.
 */
#include "ui/MyAlignment.h"

#include "platform/engine/ComponentRegistry.h"

namespace Utilities::Components {

void MyAlignment::Align() {}

void MyAlignment::AlignByTweener(std::function<void()> /*onFinish*/) {}

STICKDUO_COMPONENT(MyAlignment) { type.Method("Align", &MyAlignment::Align); }

}  // namespace Utilities::Components
