#pragma once
// Invoking optional callbacks: an unset std::function is skipped instead of throwing.
#include <functional>
#include <type_traits>
#include <utility>

namespace Utilities::Common {

class MiscExtension {
public:
    // Calls `callback` when it is set; does nothing otherwise.
    static void Raise(const std::function<void()>& callback);

    // Calls `callback(value)` when it is set; does nothing otherwise. The value converts to the
    // callback's parameter type (Raise(onProgress, 1) for a std::function<void(float)>).
    template <class T>
    static void Raise(const std::function<void(T)>& callback, std::type_identity_t<T> value) {
        if (callback) callback(std::forward<T>(value));
    }
};

}  // namespace Utilities::Common
