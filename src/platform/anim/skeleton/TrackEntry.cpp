#include "platform/anim/skeleton/TrackEntry.h"

#include <cmath>

namespace Engine {

float TrackEntry::animationTime() const {
    float d = mClip->duration();
    float t = std::max(0.0f, mTrackTime);
    if (d <= 0.0f) return 0.0f;
    if (!loop) return std::min(t, d);
    float wrapped = std::fmod(t, d);
    // The very end of a loop shows its last pose, not its first.
    return wrapped == 0.0f && t > 0.0f ? d : wrapped;
}

}  // namespace Engine
