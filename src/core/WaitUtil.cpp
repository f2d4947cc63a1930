#include "core/WaitUtil.h"

namespace Utilities::Common {

bool WaitUtil::CountdownEvent::IsTimeOut() const { return mElapsed >= waitTime; }

void WaitUtil::CountdownEvent::Restart() {
    mElapsed = 0;
    mElapsedOffset = 0;
}

}  // namespace Utilities::Common
