/*
 * Keeps one process-wide set of service pointers, empty until a host installs one.
 */
#include "platform/services/Services.h"

namespace Engine {

Services::Set& Services::State() {
    static Set set;
    return set;
}

void Services::Install(const Set& set) { State() = set; }

void Services::Uninstall() { State() = Set{}; }

}  // namespace Engine
