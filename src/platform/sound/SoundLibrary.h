#pragma once
// Sounds by name. A name is looked up among the clips added in code, then as
// "<directory>/<name>.json" (a SoundDescription), which is synthesised once at the
// library's format and then shared: once a process, so a new library that reads the same
// description text at the same format shares the clip rendered before (clips never
// change once made). Names may have folders but never leave the
// directory.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundDescription.h"

namespace Engine {

class SoundLibrary {
public:
    // STICKDUO_ASSET_DIR/sounds, or the STICKDUO_SOUND_DIR environment variable when set.
    static std::filesystem::path DefaultDirectory();

    explicit SoundLibrary(std::filesystem::path directory = DefaultDirectory(), int sampleRate = 44100, int channels = 2);

    // nullptr when there is no such sound or its description is broken; the error is
    // logged once per name.
    AudioClipPtr Get(const std::string& name);
    // Like Get, but throws the DataError of a broken or missing sound.
    AudioClipPtr Load(const std::string& name);
    // The parsed description of a sound file (throws DataError).
    SoundDescription LoadDescription(const std::string& name) const;
    // A clip made in code; it takes the place of a file of the same name.
    void Add(AudioClipPtr clip);
    bool Has(const std::string& name) const;
    // Every sound of the directory (file names without ".json", sorted), and the clips added in code.
    std::vector<std::string> Names() const;

    int sampleRate() const { return mSampleRate; }
    int channels() const { return mChannels; }
    // Changing the format drops what was synthesised (clips added in code stay).
    void Format(int sampleRate, int channels);
    const std::filesystem::path& directory() const { return mDirectory; }
    void directory(std::filesystem::path dir);

private:
    // The text of "<directory>/<name>.json" (throws DataError); `file` is set to its path.
    std::string ReadText(const std::string& name, std::filesystem::path& file) const;

    std::filesystem::path mDirectory;
    int mSampleRate;
    int mChannels;
    std::map<std::string, AudioClipPtr> mClips;  // synthesised from files
    std::map<std::string, AudioClipPtr> mAdded;  // made in code
    std::set<std::string> mFailed;
};

}  // namespace Engine
