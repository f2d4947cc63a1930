/*
 * Keeps tween records in two lists and advances them once per LateFrame. Add stamps a record with
 * the frame number and puts it in mPending; a later LateFrame moves it to mRunning, advances it
 * there and drops it once it has ended. The kill calls only mark records as ended, so the lists
 * lose entries in LateFrame alone. Records with a parent are driven by their sequence and are left
 * out of searches and counts here.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/tween/TweenCore.h"

namespace Engine {

TweenSystem* TweenSystem::sCurrent = nullptr;

TweenSystem::TweenSystem() : mPrevious(sCurrent) { sCurrent = this; }

TweenSystem::~TweenSystem() {
    for (auto* list : {&mRunning, &mPending})
        for (auto& core : *list) {
            core->EndSilently();
            // A record can outlive the system through another shared_ptr, so its back pointer is
            // cleared.
            core->system = nullptr;
            core->ReleaseCallbacks();
        }
    if (sCurrent == this) sCurrent = mPrevious;
}

TweenSystem* TweenSystem::Current() { return sCurrent; }

Tween TweenSystem::Add(std::shared_ptr<TweenCore> core) {
    core->system = this;
    core->createdFrame = Time::frameCount();
    mPending.push_back(core);
    return Tween(std::move(core));
}

void TweenSystem::LateFrame(World& /*world*/, float deltaTime, float unscaledDeltaTime) {
    const uint64_t frame = Time::frameCount();
    // Records made in an earlier frame join, in the order they were made.
    size_t keep = 0;
    for (size_t i = 0; i < mPending.size(); ++i) {
        auto& core = mPending[i];
        // A record stamped in frame 7 is kept by the pass of frame 7 and moved by the pass of
        // frame 8.
        if (core->createdFrame != frame && !core->parent && !core->ended) {
            core->joined = true;
            mRunning.push_back(std::move(core));
        } else if (core->createdFrame == frame && !core->parent && !core->ended) {
            // Kept records close up towards the front in their old order: if slots 0 and 2 stay,
            // slot 2 moves to slot 1 and keep ends at 2.
            if (keep != i) mPending[keep] = std::move(core);
            ++keep;
        } else {
            core->joined = true;  // taken by a sequence, or ended before it ran
            if (core->ended) core->ReleaseCallbacks();
        }
    }
    mPending.resize(keep);

    // Records made from callbacks go to mPending, so mRunning does not change here.
    const size_t count = mRunning.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& core = *mRunning[i];
        // Paused records are skipped before the target check, so one whose target is gone stays in
        // the list, not ended, until it is resumed or killed.
        if (core.ended || core.paused) continue;
        if (core.TargetGone()) {
            core.EndSilently();
            continue;
        }
        core.Advance(core.unscaled ? unscaledDeltaTime : deltaTime);
    }
    Compact();
}

void TweenSystem::Compact() {
    std::erase_if(mRunning, [](const std::shared_ptr<TweenCore>& core) {
        if (!core->ended) return false;
        core->ReleaseCallbacks();
        return true;
    });
}

template <typename Match>
int TweenSystem::EndMatching(Match match, bool complete) {
    int ended = 0;
    // Indices and a size taken now: the callbacks of what ends here may make tweens
    // (they join the pending list, which may grow and move), and those are kept.
    for (auto* list : {&mRunning, &mPending}) {
        const size_t count = list->size();
        for (size_t i = 0; i < count && i < list->size(); ++i) {
            // The copied pointer keeps the record alive and reachable while its callbacks run,
            // even if mPending reallocates.
            std::shared_ptr<TweenCore> core = (*list)[i];
            if (core->parent || !core->Live() || !match(*core)) continue;
            if (complete)
                core->Complete();
            else
                core->Kill();
            ++ended;
        }
    }
    return ended;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return EndMatching([target](const TweenCore& c) { return c.target == target; }, complete);
}

int TweenSystem::KillById(int64_t id, bool complete) {
    // Id 0 counts as no id, so it matches nothing.
    if (id == 0) return 0;
    return EndMatching([id](const TweenCore& c) { return c.id == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return EndMatching([](const TweenCore&) { return true; }, complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&mRunning, &mPending})
        for (auto& core : *list)
            if (!core->parent && core->target == target && !core->ended && !core->TargetGone()) return true;
    return false;
}

// Checks TargetGone as well as ended, because a target may have been destroyed since the last
// pass.
size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (auto* list : {&mRunning, &mPending})
        for (auto& core : *list)
            if (!core->parent && !core->ended && !core->TargetGone()) ++n;
    return n;
}

}  // namespace Engine
