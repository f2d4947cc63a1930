#pragma once
// The text of a clip collection (AudioCollection, HybirdAudioCollection): one JSON object
// holding an effects list and a music list, read through the guarded data-file path. A
// fault is logged with the file's name and the collection stays empty, so a broken file
// never stops the game.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Utilities::Components {

class CollectionFile {
public:
    // True with `out` the object when `text` is one; false (logged) otherwise.
    // `lists` names the two lists, for the message ("\"sfxClips\" and \"musicClips\"").
    static bool ReadObject(const std::string& text, const std::string& file, const std::string& lists,
                           nlohmann::json& out);
};

}  // namespace Utilities::Components
