/*
 * Calls a callback only when set, since invoking an empty std::function throws.
 */
#include "core/MiscExtension.h"

namespace Utilities::Common {

void MiscExtension::Raise(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace Utilities::Common
