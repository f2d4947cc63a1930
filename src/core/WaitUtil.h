#pragma once
// The scheduler's vocabulary: time-outs, condition waits, and the pending list that both
// managers keep them in. Everything here runs on the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Utilities::Common {

class WaitUtil {
public:
    // A time-out: after `waitTime` seconds, `doSomething` runs once (or every `waitTime`
    // seconds with `autoRestart`). Held by std::shared_ptr so that its owner can remove it
    // by identity; registering it again with the same non-zero id replaces the pending one.
    struct CountdownEvent {
        int id = 0;                              // 0 = anonymous
        std::function<void(float)> doSomething;  // receives the overshoot: mElapsed - waitTime, seconds
        std::function<bool()> breakCondition;    // optional; true cancels without calling doSomething
        float waitTime = 0;                      // seconds
        bool unscaledTime = false;               // count real time (runs while paused) instead of game time
        bool autoRestart = false;                // start again after firing or cancelling
        float mElapsed = 0;                      // seconds counted so far
        float mElapsedOffset = 0;                // kept at 0

        // mElapsed >= waitTime.
        bool IsTimeOut() const;
        // Counts again from 0.
        void Restart();
    };

    // A condition wait: `onTrigger` runs once, on the first frame that `triggerCondition`
    // is true; until then `onUpdate` (optional) runs every frame.
    struct ConditionEvent {
        int id = 0;  // 0 = anonymous
        std::function<bool()> triggerCondition;
        std::function<void()> onTrigger;
        std::function<void()> onUpdate;
    };

    // An anonymous time-out of `pTime` seconds of game time on the current world's scheduler
    // (CoroutineMediator): `pDoSomething(overshoot)` runs once.
    static std::shared_ptr<CountdownEvent> Start(float pTime, std::function<void(float)> pDoSomething);
    // An anonymous condition wait on the scheduler: `pDoSomething` runs once, in the first
    // frame in which `pTriggerCondition` is true.
    static std::shared_ptr<ConditionEvent> Start(std::function<bool()> pTriggerCondition,
                                                 std::function<void()> pDoSomething);

    // Pending events of one kind, in registration order, safe to change from the callbacks
    // that a walk runs: an entry removed during a walk is not visited after that, and an
    // entry registered during a walk (appended or replacing another in place) is first
    // visited by the next walk.
    template <class Event>
    class PendingList {
    public:
        enum class Outcome { Stay, Finish };

        // Id 0 appends; a non-zero id replaces the first pending entry with that id in place
        // (keeping its position), or appends when there is none. Returns false for null.
        bool Register(std::shared_ptr<Event> event) {
            if (!event) return false;
            const uint64_t serial = mNextSerial++;
            if (event->id != 0) {
                for (Slot& slot : mSlots) {
                    if (slot.event && slot.event->id == event->id) {
                        slot = Slot{std::move(event), serial};
                        return true;
                    }
                }
            }
            mSlots.push_back(Slot{std::move(event), serial});
            return true;
        }

        // Removes the first pending entry with this id (0 included); false when none.
        bool Remove(int id) {
            for (size_t i = 0; i < mSlots.size(); ++i) {
                if (mSlots[i].event && mSlots[i].event->id == id) {
                    Drop(i);
                    return true;
                }
            }
            return false;
        }

        // Removes the first pending entry that is this very event; false when none.
        bool Remove(const Event* event) {
            if (!event) return false;
            for (size_t i = 0; i < mSlots.size(); ++i) {
                if (mSlots[i].event.get() == event) {
                    Drop(i);
                    return true;
                }
            }
            return false;
        }

        void Clear() {
            if (mWalkDepth > 0) {
                for (size_t i = 0; i < mSlots.size(); ++i) Drop(i);
            } else {
                mSlots.clear();
            }
        }

        size_t Count() const {
            size_t count = 0;
            for (const Slot& slot : mSlots) count += slot.event ? 1 : 0;
            return count;
        }
        bool IsEmpty() const { return Count() == 0; }
        bool IsWalking() const { return mWalkDepth > 0; }

        // Visits the entries pending at the start, from the last to the first, with
        // `visit(Event&) -> Outcome`; Finish removes the visited entry unless its callback
        // already removed or re-registered it.
        template <class Visit>
        void WalkLastToFirst(Visit&& visit) {
            WalkScope scope(*this);
            const uint64_t firstNewSerial = mNextSerial;
            for (size_t i = mSlots.size(); i-- > 0;) {
                if (!mSlots[i].event || mSlots[i].serial >= firstNewSerial) continue;
                // Copies: the callback may grow the vector or drop the entry.
                const std::shared_ptr<Event> event = mSlots[i].event;
                const uint64_t serial = mSlots[i].serial;
                if (visit(*event) == Outcome::Finish && mSlots[i].event == event && mSlots[i].serial == serial) {
                    Drop(i);
                }
            }
        }

    private:
        struct Slot {
            std::shared_ptr<Event> event;  // null: removed during a walk, erased after it
            uint64_t serial;               // registration order, to skip entries newer than a walk
        };

        // Ends a walk even when a callback throws; erases the entries dropped during it.
        struct WalkScope {
            explicit WalkScope(PendingList& list) : list(list) { ++list.mWalkDepth; }
            ~WalkScope() {
                if (--list.mWalkDepth == 0) std::erase_if(list.mSlots, [](const Slot& s) { return !s.event; });
            }
            WalkScope(const WalkScope&) = delete;
            WalkScope& operator=(const WalkScope&) = delete;
            PendingList& list;
        };

        // Erases now, or blanks the slot while a walk holds indices into the vector.
        void Drop(size_t index) {
            if (mWalkDepth > 0) {
                mSlots[index].event.reset();
            } else {
                mSlots.erase(mSlots.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }

        std::vector<Slot> mSlots;
        uint64_t mNextSerial = 0;
        int mWalkDepth = 0;
    };

    WaitUtil() = delete;
};

}  // namespace Utilities::Common
