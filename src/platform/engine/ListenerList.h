#pragma once
// The listeners of a synchronous broadcast (the engine's and the kit's event buses):
// delivered in registration order to those registered when the broadcast starts; one
// removed during a delivery is not called afterwards, one added during it hears the next
// broadcast. Broadcasts may nest.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

template <typename Listener>
class ListenerList {
public:
    void Add(Listener* listener) {
        if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
            mListeners.push_back(listener);
    }
    void Remove(Listener* listener) {
        auto it = std::find(mListeners.begin(), mListeners.end(), listener);
        if (it == mListeners.end()) return;
        if (mDepth > 0) {
            *it = nullptr;  // indices stay stable for the delivery in progress
            mRemovedDuringDelivery = true;
        } else {
            mListeners.erase(it);
        }
    }
    template <typename F>
    void ForEach(F&& deliver) {
        const size_t n = mListeners.size();  // listeners added during delivery hear the next one
        ++mDepth;
        for (size_t i = 0; i < n && i < mListeners.size(); ++i)
            if (mListeners[i]) deliver(*mListeners[i]);
        if (--mDepth == 0 && mRemovedDuringDelivery) {
            std::erase(mListeners, nullptr);
            mRemovedDuringDelivery = false;
        }
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(mListeners.begin(), mListeners.end(), [](auto* p) { return p != nullptr; }));
    }
    void Clear() { mListeners.clear(); }

private:
    std::vector<Listener*> mListeners;
    int mDepth = 0;
    bool mRemovedDuringDelivery = false;
};

}  // namespace Engine
