/*
 * Turns a collection's text into a JSON object or a logged failure, catching the parser's
 * exceptions so that callers only test a bool.
 */
#include "audio/CollectionFile.h"

#include <nlohmann/json.hpp>

#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"

namespace Utilities::Components {

bool CollectionFile::ReadObject(const std::string& text, const std::string& file, const std::string& lists,
                                nlohmann::json& out) {
    try {
        out = Engine::DataFile::Parse(text, file);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        return false;
    }
    // Text such as [] parses but fails here with `out` already filled, so `out` counts only on
    // true.
    if (out.is_object()) return true;
    Engine::Log::Error(file + ": expected an object with " + lists);
    return false;
}

}  // namespace Utilities::Components
