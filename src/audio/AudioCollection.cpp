/*
 * Turns the JSON text of a sound collection into two lists of names, and looks a single name up in
 * the current sound system. The text must first read as an object; each list is then checked on
 * its own, so a fault in one leaves the other usable. Parsing fetches no clips: a name is resolved
 * only when ClipNamed is called.
 */
#include "audio/AudioCollection.h"

#include <nlohmann/json.hpp>

#include "audio/CollectionFile.h"
#include "platform/engine/Log.h"
#include "platform/sound/SoundSystem.h"

namespace Utilities::Components {

namespace {
std::vector<std::string> ReadAudioNames(const nlohmann::json& j, const char* field, const std::string& file) {
    std::vector<std::string> out;
    auto it = j.find(field);
    // A missing list is not a fault: it reads as empty and nothing is logged.
    if (it == j.end()) return out;
    if (!it->is_array()) {
        Engine::Log::Error(file + ": \"" + field + "\" must be a list of sound names");
        return out;
    }
    for (const auto& e : *it) {
        if (e.is_string()) out.push_back(e.get<std::string>());
        else {
            Engine::Log::Error(file + ": \"" + field + "\" holds a value that is not a sound name");
            // The empty name keeps the slot, so later positions do not shift: ["a", 5, "b"] reads
            // as "a", "", "b".
            out.emplace_back();
        }
    }
    return out;
}
}  // namespace

AudioCollection AudioCollection::FromText(const std::string& text, const std::string& file) {
    AudioCollection c;
    nlohmann::json j;
    if (!CollectionFile::ReadObject(text, file, "\"sfxClips\" and \"musicClips\"", j)) return c;
    c.sfxClips = ReadAudioNames(j, "sfxClips", file);
    c.musicClips = ReadAudioNames(j, "musicClips", file);
    return c;
}

Engine::AudioClipPtr AudioCollection::ClipNamed(const std::string& name) {
    Engine::SoundSystem* sound = Engine::SoundSystem::Current();
    if (!sound || name.empty()) return nullptr;
    return sound->Clip(name);
}

}  // namespace Utilities::Components
