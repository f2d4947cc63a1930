#include "ui/MyAlignment.h"

namespace Utilities::Components {

void MyAlignment::Align() {}

void MyAlignment::AlignByTweener(std::function<void()> /*onFinish*/) {}

}  // namespace Utilities::Components
