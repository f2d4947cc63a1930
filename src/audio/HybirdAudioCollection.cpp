/*
 * Reads clip records from JSON into two lists, one for effects and one for music, and looks them
 * up by name, id or position. Faults are handled per record while loading, so one bad entry costs
 * only itself. Lookups are linear and hand out pointers into the lists, which hold only while the
 * lists are unchanged.
 */
#include "audio/HybirdAudioCollection.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "audio/CollectionFile.h"
#include "platform/engine/Log.h"
#include "platform/sound/SoundSystem.h"

namespace Utilities::Components {

namespace {
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A list that is absent gives an empty result without a log; one that is present but not an array
// is logged.
std::vector<HybirdAudioCollection::Clip> ReadHybirdClips(const nlohmann::json& j, const char* field, const std::string& file) {
    std::vector<HybirdAudioCollection::Clip> out;
    auto it = j.find(field);
    if (it == j.end()) return out;
    if (!it->is_array()) {
        Engine::Log::Error(file + ": \"" + field + "\" must be a list of clip records");
        return out;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& r = (*it)[i];
        const std::string where = file + ": " + field + "[" + std::to_string(i) + "]";
        if (!r.is_object()) {
            Engine::Log::Error(where + " is not a clip record");
            continue;
        }
        HybirdAudioCollection::Clip c;
        // value() falls back to the default for a missing field but throws when a present one has
        // the wrong type, such as text for id.
        try {
            c.fileName = r.value("fileName", std::string());
            c.id = r.value("id", 0);
            c.limitNumber = r.value("limitNumber", 0);
            c.clip = r.value("clip", std::string());
        } catch (const std::exception&) {
            Engine::Log::Error(where + ": fileName and clip must be text, id and limitNumber whole numbers");
            continue;
        }
        // Skipped records leave no gap: if entry 1 of three is at fault, the file's entry 2 ends
        // up at index 1, while log messages count the file's own positions.
        out.push_back(std::move(c));
    }
    return out;
}
}  // namespace

Engine::AudioClipPtr HybirdAudioCollection::Clip::Sound() const {
    Engine::SoundSystem* sound = Engine::SoundSystem::Current();
    if (!sound || clip.empty()) return nullptr;
    return sound->Clip(clip);
}

HybirdAudioCollection HybirdAudioCollection::FromText(const std::string& text, const std::string& file) {
    HybirdAudioCollection c;
    nlohmann::json j;
    if (!CollectionFile::ReadObject(text, file, "\"SFXClips\" and \"musicClips\"", j)) return c;
    c.SFXClips = ReadHybirdClips(j, "SFXClips", file);
    c.musicClips = ReadHybirdClips(j, "musicClips", file);
    return c;
}

HybirdAudioCollection::Found HybirdAudioCollection::GetClip(const std::string& name, bool isMusic) const {
    const auto& list = List(isMusic);
    for (size_t i = 0; i < list.size(); ++i)
        if (SameNameIgnoringCase(list[i].fileName, name)) return {&list[i], static_cast<int>(i)};
    return {};
}

// A record without an id has id 0, so looking up 0 finds the first such record or explicit 0,
// whichever comes earlier.
HybirdAudioCollection::Found HybirdAudioCollection::GetClipById(int id, bool isMusic) const {
    const auto& list = List(isMusic);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return {&list[i], static_cast<int>(i)};
    return {};
}

const HybirdAudioCollection::Clip* HybirdAudioCollection::GetClipByIndex(int index, bool isMusic) const {
    const auto& list = List(isMusic);
    // The negative test must come before the cast, which would turn -1 into a huge unsigned value.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace Utilities::Components
