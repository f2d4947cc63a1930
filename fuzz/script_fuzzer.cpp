// Any bytes as an automation script: the parser (words, quotes, escapes, comments) must
// accept or refuse every text with a message, never crash or run away.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/automation/AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = Engine::AutomationScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", error);
    if (script)
        for (const auto& command : script->commands()) (void)command.verb.size();
    return 0;
}
