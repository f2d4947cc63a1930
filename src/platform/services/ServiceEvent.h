#pragma once
// An event that a service raises and any number of listeners receive, in the order they
// were added. Services raise their events only from the ServiceQueue, so listeners run
// on the main thread. A listener may add or remove listeners while the event is being
// delivered: one removed then is not called afterwards, one added then is first called
// by the next delivery.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <typename... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id (> 0) for Remove. An empty handler is refused (0).
    int Add(Handler handler) {
        if (!handler) return 0;
        mEntries.push_back({++mLastId, std::move(handler)});
        return mLastId;
    }
    // Unknown ids and 0 are ignored.
    void Remove(int id) {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if (it->id == id) {
                mEntries.erase(it);
                return;
            }
        }
    }
    void Invoke(Args... args) const {
        // Ids, not iterators: the handlers may change the list.
        std::vector<int> ids;
        ids.reserve(mEntries.size());
        for (const Entry& e : mEntries) ids.push_back(e.id);
        for (int id : ids) {
            for (const Entry& e : mEntries) {
                if (e.id != id) continue;
                Handler copy = e.handler;  // the entry may go away while it runs
                copy(args...);
                break;
            }
        }
    }
    size_t Count() const { return mEntries.size(); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> mEntries;
    int mLastId = 0;
};

}  // namespace Engine
