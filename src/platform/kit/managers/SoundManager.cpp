/*
 * Plays sounds and music through the current SoundSystem while holding two on/off switches that
 * are kept in a small JSON file. Each sound started gets an entry in mPlaying under an int id;
 * queries and stops look it up by that id, and Update drops entries that have ended. The switches
 * are loaded in BecomeInstance, pushed to the sound system by ApplyMutes before a sound starts and
 * on every update, and saved when set. An instance that did not go through BecomeInstance passes
 * its level data on in Awake and destroys itself.
 */
#include "platform/kit/managers/SoundManager.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kit/managers/SoundSettingsEvent.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/TempAudio.h"
#include "platform/store/PreferenceStore.h"

namespace Engine {
namespace {

// A function-local static, built on first use, so it can be set before any manager exists. An
// empty path means no override.
std::filesystem::path& SettingsOverride() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

// The flag has to be set before Awake runs, since Awake destroys a manager without it.
void SoundManager::BecomeInstance() {
    mIsInstance = true;
    // Usable at once, before the object joins the frame.
    LoadSettings();
    ApplyMutes();
}

// Settings already loaded are not read again; a manager that is already running only writes its
// next change to the new place.
void SoundManager::SetSettingsDirectory(std::filesystem::path directory) { SettingsOverride() = std::move(directory); }

// An empty result makes LoadSettings keep both switches on and SaveSettings do nothing.
std::filesystem::path SoundManager::SettingsFile() {
    if (!SettingsOverride().empty()) return SettingsOverride() / kSettingsFileName;
    const PreferenceStore& store = PreferenceStore::Shared();
    if (store.IsOpen() && !store.Path().empty()) return store.Path().parent_path() / kSettingsFileName;
    return {};
}

void SoundManager::Awake() {
    if (mIsInstance) return;
    // Placed in a scene: hand the level's choices to the world's manager and go.
    SoundManager* shared = Existing();
    // Existing() is asked before Instance(), because afterwards a manager just made could not be
    // told from one that was already there. The volume is copied before PlayMusic below reads it.
    if (!shared) {
        shared = Instance();
        if (shared) {
            shared->buttonClickClip = buttonClickClip;
            shared->musicVolume = musicVolume;
        }
    }
    if (shared && !startMusic.empty()) shared->PlayMusic(startMusic);
    gameObject()->world()->Destroy(this);
}

void SoundManager::Start() {
    if (mIsInstance && !startMusic.empty()) PlayMusic(startMusic);
}

void SoundManager::Update() {
    ApplyMutes();  // a sound system made after the manager follows the settings too
    std::erase_if(mPlaying, [](const Playing& p) { return Ended(p); });
}

// A source that was once set keeps its life block after its object is gone, so a destroyed
// positional sound counts as ended instead of being judged by its unused handle.
bool SoundManager::Ended(const Playing& p) {
    if (p.source.LifeBlock()) return !p.source || !p.source->isPlaying();
    return !p.handle.IsPlaying();
}

int SoundManager::PlaySound(const std::string& clip, Vector3 position, bool loop, float volume) {
    SoundSystem* sound = SoundSystem::Current();
    if (!sound || clip.empty()) return 0;
    ApplyMutes();
    PlayOptions options;
    options.loop = loop;
    options.volume = std::clamp(volume, 0.0f, 1.0f);
    options.position = position;
    SoundHandle h = sound->Play(clip, options);
    if (!h.valid()) return 0;
    Playing p;
    p.id = mNextHandle++;
    p.loop = loop;
    p.handle = h;
    mPlaying.push_back(p);
    return p.id;
}

// The temporary object is parented to this manager, so the manager needs its own game object here.
int SoundManager::PlayPositional(const std::string& clip, Vector3 position, float maxDistance, bool loop, float volume) {
    SoundSystem* sound = SoundSystem::Current();
    if (!sound || clip.empty() || !gameObject()) return 0;
    ApplyMutes();
    Ref<AudioSource> source =
        TempAudio::PlayClipAtPoint(clip, position, maxDistance, loop, std::clamp(volume, 0.0f, 1.0f), &transform());
    if (!source) return 0;
    Playing p;
    p.id = mNextHandle++;
    p.loop = loop;
    p.source = source;
    mPlaying.push_back(p);
    return p.id;
}

// The pointer goes into mPlaying and is only good until the list next changes.
const SoundManager::Playing* SoundManager::Find(int handle) const {
    for (const Playing& p : mPlaying)
        if (p.id == handle) return &p;
    return nullptr;
}

// The loop flag is not checked, so a one-shot's id stops it too; an unknown or already dropped id
// does nothing.
void SoundManager::StopLoopingSound(int handle) {
    auto it = std::find_if(mPlaying.begin(), mPlaying.end(), [handle](const Playing& p) { return p.id == handle; });
    if (it == mPlaying.end()) return;
    if (AudioSource* s = it->source.Get()) s->Stop();  // its TempAudio object then removes itself
    it->handle.Stop();
    mPlaying.erase(it);
}

void SoundManager::StopAllLoopingSounds() {
    // LoopingSounds returns its own list of ids, so erasing from mPlaying inside the loop does not
    // disturb the walk.
    for (int id : LoopingSounds()) StopLoopingSound(id);
}

// An ended sound can stay listed until the next Update, so being found is not enough.
bool SoundManager::IsPlaying(int handle) const {
    const Playing* p = Find(handle);
    return p && !Ended(*p);
}

std::vector<int> SoundManager::LoopingSounds() const {
    std::vector<int> out;
    for (const Playing& p : mPlaying)
        if (p.loop && !Ended(p)) out.push_back(p.id);
    return out;
}

float SoundManager::Gain(int handle) const {
    const Playing* p = Find(handle);
    if (!p) return 0.0f;
    if (AudioSource* s = p->source.Get()) return s->handle().gain();
    return p->handle.gain();
}

// Setting the value it already has still writes the file and raises the event.
void SoundManager::SetSfx(bool on) {
    mSfxOn = on;
    ApplyMutes();
    SaveSettings();
    SoundSettingsEvent::Trigger(mSfxOn, mMusicOn);
}

void SoundManager::SetMusic(bool on) {
    mMusicOn = on;
    ApplyMutes();
    SaveSettings();
    SoundSettingsEvent::Trigger(mSfxOn, mMusicOn);
}

void SoundManager::ApplyMutes() const {
    SoundSystem* sound = SoundSystem::Current();
    if (!sound) return;
    // Muted and on are opposites, so equal values mean the two are out of step: with mSfxOn false
    // and effectsMuted() false, the call mutes effects. When they already agree, nothing is sent.
    if (sound->effectsMuted() == mSfxOn) sound->effectsMuted(!mSfxOn);
    if (sound->musicMuted() == mMusicOn) sound->musicMuted(!mMusicOn);
}

void SoundManager::PlayButtonClick() {
    SoundSystem* sound = SoundSystem::Current();
    PlaySound(buttonClickClip, sound ? Vector3(sound->listenerPosition()) : Vector3{}, false, 1.0f);
}

// With music switched off the piece still starts, but muted, so switching music on later makes it
// heard.
void SoundManager::PlayMusic(const std::string& clip) {
    if (clip.empty()) return StopMusic();
    SoundSystem* sound = SoundSystem::Current();
    if (!sound) return;
    ApplyMutes();
    const SoundHandle& current = sound->music();
    // The same piece carries on across a level load instead of starting over.
    if (current.IsPlaying() && current.clip() && current.clip()->name() == clip) return;
    // musicVolume is read only here, so changing it does not affect a piece that is already
    // playing, even if the same clip is asked for again.
    sound->PlayMusic(clip, true, std::clamp(musicVolume, 0.0f, 1.0f));
}

void SoundManager::StopMusic() {
    if (SoundSystem* sound = SoundSystem::Current()) sound->StopMusic();
}

// Both switches are set to on first, so every early return below leaves them on.
void SoundManager::LoadSettings() {
    mSfxOn = true;
    mMusicOn = true;
    const std::filesystem::path file = SettingsFile();
    if (file.empty()) return;
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined is treated like a missing
    // file.
    if (!std::filesystem::exists(file, ec)) return;
    nlohmann::json j;
    try {
        j = DataFile::Read(file, file.string());
    } catch (const DataError& e) {
        Log::Warning("sound settings " + file.string() + " cannot be read (" + e.what() + "); sound and music stay on");
        return;
    }
    if (!j.is_object()) {
        Log::Warning("sound settings " + file.string() + " is not an object; sound and music stay on");
        return;
    }
    // Each key stands alone: {"sfx": false, "music": 1} turns effects off, logs a warning for
    // music and leaves it on. A missing key stays on without a warning.
    auto read = [&](const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_boolean()) out = it->get<bool>();
        else Log::Warning("sound settings " + file.string() + ": \"" + key + "\" is not true or false; taken as on");
    };
    read("sfx", mSfxOn);
    read("music", mMusicOn);
}

void SoundManager::SaveSettings() const {
    const std::filesystem::path file = SettingsFile();
    if (file.empty()) return;
    std::error_code ec;
    // The error is not checked here, since a missing folder makes opening the temporary file fail
    // below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a crash mid-write leaves the old file whole.
    std::filesystem::path temp = file;
    // Appends to the name, giving kit-settings.json.tmp in the same folder, so the rename stays
    // within one file system.
    temp += ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"sfx", mSfxOn}, {"music", mMusicOn}}.dump(2) << "\n";
        if (!out) {
            Log::Warning("sound settings cannot be written to " + temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) Log::Warning("sound settings cannot be written to " + file.string() + ": " + ec.message());
}

// The two switches are not registered as fields: they belong to the player's settings file, not to
// level data.
STICKDUO_COMPONENT(SoundManager) {
    type.Field(FIELD(buttonClickClip))
        .Field(FIELD(musicVolume))
        .Field(FIELD(startMusic))
        .Method("PlayButtonClick", &SoundManager::PlayButtonClick);
}

}  // namespace Engine
