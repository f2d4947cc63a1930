/*
 * Resolves sound names to shared clips, rendering a JSON description when it is first needed. Get
 * wraps Load and turns its DataError into a logged failure remembered in mFailed. Load tries the
 * clips added in code, then this library's own, then a process-wide cache, and renders last. Clips
 * from files depend on folder and format, so changing either clears them together with the
 * remembered failures.
 */
#include "platform/sound/SoundLibrary.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"
#include "platform/sound/Synthesizer.h"

namespace Engine {

namespace {
// Compares whole path components, so a..b is accepted while a/../b is not.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::filesystem::path p(name);
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::filesystem::path SoundLibrary::DefaultDirectory() {
    if (const char* dir = std::getenv("STICKDUO_SOUND_DIR"); dir && *dir) return dir;
    return std::filesystem::path(STICKDUO_ASSET_DIR) / "sounds";
}

SoundLibrary::SoundLibrary(std::filesystem::path directory, int sampleRate, int channels)
    : mDirectory(std::move(directory)), mSampleRate(sampleRate > 0 ? sampleRate : 44100), mChannels(std::max(1, channels)) {}

void SoundLibrary::Format(int sampleRate, int channels) {
    // The defaults are applied before the comparison, so asking for 0 counts as 44100 and does not
    // needlessly drop the clips.
    sampleRate = sampleRate > 0 ? sampleRate : 44100;
    channels = std::max(1, channels);
    if (sampleRate == mSampleRate && channels == mChannels) return;
    mSampleRate = sampleRate;
    mChannels = channels;
    mClips.clear();
    mFailed.clear();
}

void SoundLibrary::directory(std::filesystem::path dir) {
    mDirectory = std::move(dir);
    mClips.clear();
    mFailed.clear();
}

std::string SoundLibrary::ReadText(const std::string& name, std::filesystem::path& file) const {
    if (!SafeName(name)) throw DataError("sound \"" + name + "\"", "", "", "", "a sound name must stay inside the sound folder");
    file = mDirectory / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) throw DataError(file.string(), "", "", "", "no such sound");
    return DataFile::ReadText(file, file.string());
}

SoundDescription SoundLibrary::LoadDescription(const std::string& name) const {
    std::filesystem::path file;
    const std::string text = ReadText(name, file);
    return SoundDescription::FromText(text, name, file.string());
}

AudioClipPtr SoundLibrary::Load(const std::string& name) {
    if (auto it = mAdded.find(name); it != mAdded.end()) return it->second;
    if (auto it = mClips.find(name); it != mClips.end()) return it->second;
    std::filesystem::path file;
    // Read before the shared cache is consulted because the text is part of the key: an edited
    // file gets a new key and a new render. Clips already in mClips are returned above without
    // looking at the file again.
    const std::string text = ReadText(name, file);
    // Rendered once a process: a later library (the next sound system: a test, a restarted
    // run) reading the same description at the same format shares the samples. A music
    // loop takes a tenth of a second and more to render in an unoptimised build.
    static std::map<std::string, AudioClipPtr> rendered;
    const std::string key = name + '\n' + std::to_string(mSampleRate) + '\n' + std::to_string(mChannels) + '\n' + text;
    if (auto it = rendered.find(key); it != rendered.end()) return mClips[name] = it->second;
    SoundDescription d = SoundDescription::FromText(text, name, file.string());
    Synthesizer synth(mSampleRate);
    auto clip = std::make_shared<AudioClip>(name, synth.Render(d), mSampleRate, mChannels);
    mClips[name] = clip;
    rendered[key] = clip;
    return clip;
}

AudioClipPtr SoundLibrary::Get(const std::string& name) {
    // Checked before Load, so a failed name costs no further file access until Add, Format or a
    // new directory clears it.
    if (mFailed.count(name)) return nullptr;
    try {
        return Load(name);
    } catch (const DataError& e) {
        mFailed.insert(name);
        Log::Error(e.what());
        return nullptr;
    }
}

void SoundLibrary::Add(AudioClipPtr clip) {
    if (!clip) return;
    // Without this, Get would go on returning null for a name that had failed before its clip was
    // added.
    mFailed.erase(clip->name());
    mAdded[clip->name()] = std::move(clip);
}

// The file is not parsed, so Get may still return null for a name found here.
bool SoundLibrary::Has(const std::string& name) const {
    if (mAdded.count(name) || mClips.count(name)) return true;
    std::error_code ec;
    return SafeName(name) && std::filesystem::is_regular_file(mDirectory / (name + ".json"), ec);
}

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (std::filesystem::is_directory(mDirectory, ec)) {
        for (auto it = std::filesystem::recursive_directory_iterator(mDirectory, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // A file ui/click.json in the folder becomes ui/click, the form that Load takes.
            std::filesystem::path rel = std::filesystem::relative(it->path(), mDirectory, ec);
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
    }
    for (auto& [name, clip] : mAdded) out.push_back(name);
    std::sort(out.begin(), out.end());
    // A clip added under a file's name is listed twice; unique drops only neighbours, so the sort
    // has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace Engine
