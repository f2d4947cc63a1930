#include "platform/engine/WorldState.h"

#include <algorithm>
#include <atomic>

namespace Engine {

size_t WorldStates::NextIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

void WorldStates::Clear() {
    // Newest first: a state made while another was in use may refer to it. A destructor
    // that reaches for a state again finds an empty slot and makes a fresh one, which the
    // next round frees.
    for (int round = 0; round < 4; ++round) {
        std::vector<size_t> live;  // indices: a destructor may grow mSlots
        for (size_t i = 0; i < mSlots.size(); ++i)
            if (mSlots[i].value) live.push_back(i);
        if (live.empty()) break;
        std::sort(live.begin(), live.end(), [this](size_t a, size_t b) { return mSlots[a].order > mSlots[b].order; });
        for (size_t i : live) {
            std::shared_ptr<void> doomed = std::move(mSlots[i].value);
            mSlots[i].value.reset();
            doomed.reset();
        }
    }
    mSlots.clear();
}

}  // namespace Engine
