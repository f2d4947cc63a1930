#include "platform/engine/Log.h"

int main() {
    Engine::Log::Debug("starting");
    return 0;
}
