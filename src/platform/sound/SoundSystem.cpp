/*
 * Plays clips as tracked voices on SDL_mixer channels, or against a silent clock when no device is
 * open. The Play calls build a SoundVoice and pass it to Start, which claims a channel and records
 * the voice in mVoices and mChannelOwner. Refresh works out gain and pan from the voice, its
 * source, its bus and the listener, and EndVoice undoes what Start recorded. Advance, not the
 * mixer, decides when a clip has played out, so sounds end the same way with or without a device.
 */
#include "platform/sound/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sound/AudioSource.h"

namespace Engine {

SoundSystem* SoundSystem::sCurrent = nullptr;

// Keeps the system that was current, so the destructor can put it back when systems nest.
SoundSystem::SoundSystem() : mPrevious(sCurrent) {
    sCurrent = this;
    mChannelOwner.assign(static_cast<size_t>(mSettings.effectChannels) + 1, nullptr);
}

SoundSystem::~SoundSystem() {
    Shutdown();
    if (sCurrent == this) sCurrent = mPrevious;
}

SoundSystem* SoundSystem::Current() { return sCurrent; }

// The flag counts the calls and only the first one logs; Init zeroes the flags, so warnings can
// appear again after it.
void SoundSystem::WarnOnce(int& flag, const std::string& text) {
    if (flag++ == 0) Log::Warning(text);
}

// A false result is not fatal, as voices are still tracked in silence. Shutdown comes first so
// that old voices leave their channels before mChannelOwner is resized.
bool SoundSystem::Init(const SoundSettings& settings) {
    Shutdown();
    mSettings = settings;
    mSettings.effectChannels = std::max(1, mSettings.effectChannels);
    mChannelOwner.assign(static_cast<size_t>(mSettings.effectChannels) + 1, nullptr);
    mSampleRate = settings.frequency > 0 ? settings.frequency : 44100;
    mOutputChannels = 2;
    mWarnedNoDevice = mWarnedNoChannel = mWarnedMixer = 0;

    if (settings.openDevice) OpenDeviceNow();
    // Only now are the device's real rate and channel count known; clips rendered for another
    // format are dropped here.
    mLibrary.Format(mSampleRate, mOutputChannels);
    return mDeviceOpen;
}

bool SoundSystem::OpenDevice() {
    if (mDeviceOpen) return true;
    OpenDeviceNow();
    mLibrary.Format(mSampleRate, mOutputChannels);
    return mDeviceOpen;
}

void SoundSystem::OpenDeviceNow() {
    // Notes whether this object started SDL audio, so it later quits only what it started and not
    // a subsystem the program already had running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            mStartedSdlAudio = true;
        } else {
            WarnOnce(mWarnedNoDevice, std::string("No audio: ") + SDL_GetError() + "; sounds are silent");
        }
    }
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        if (Mix_OpenAudio(mSampleRate, AUDIO_S16SYS, 2, std::max(256, mSettings.chunkSize)) == 0) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            // The device may settle on another rate or channel count than was asked for, so the
            // actual values are taken over.
            if (Mix_QuerySpec(&freq, &format, &channels) && format == AUDIO_S16SYS) {
                mDeviceOpen = true;
                mSampleRate = freq;
                mOutputChannels = channels;
                Mix_AllocateChannels(mSettings.effectChannels + 1);
                Mix_ReserveChannels(1);  // channel 0 is the music's
                Mix_Volume(-1, MIX_MAX_VOLUME);
            } else {
                Mix_CloseAudio();
                WarnOnce(mWarnedNoDevice, "No audio: the device did not take 16-bit samples; sounds are silent");
            }
        } else {
            WarnOnce(mWarnedNoDevice, std::string("No audio: ") + Mix_GetError() + "; sounds are silent");
        }
    }
    if (!mDeviceOpen && mStartedSdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mStartedSdlAudio = false;
    }
}

// Voices end while the device is still open, so EndVoice can halt their channels before clips may
// be freed. The loop runs over a copy because EndVoice erases from mVoices.
void SoundSystem::Shutdown() {
    for (auto& v : std::vector<std::shared_ptr<SoundVoice>>(mVoices)) EndVoice(*v);
    mVoices.clear();
    mMusic = {};
    if (mDeviceOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        mDeviceOpen = false;
    }
    if (mStartedSdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mStartedSdlAudio = false;
    }
}

// Falls linearly: 5 units away with a maxDistance of 20 gives 1 - 5 / 20 = 0.75. A maxDistance
// that is not above 0 switches the fall-off off.
float SoundSystem::DistanceGain(float distance, float maxDistance) {
    if (!(maxDistance > 0.0f)) return 1.0f;
    return std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
}

// Like the three setters below, refreshes the voices at once instead of waiting for the next
// Advance, which does nothing during a pause.
void SoundSystem::effectsVolume(float v) {
    mEffectsVolume = std::clamp(v, 0.0f, 1.0f);
    for (auto& voice : mVoices) Refresh(*voice);
}
void SoundSystem::musicVolume(float v) {
    mMusicVolume = std::clamp(v, 0.0f, 1.0f);
    for (auto& voice : mVoices) Refresh(*voice);
}
void SoundSystem::effectsMuted(bool muted) {
    mEffectsMuted = muted;
    for (auto& voice : mVoices) Refresh(*voice);
}
void SoundSystem::musicMuted(bool muted) {
    mMusicMuted = muted;
    for (auto& voice : mVoices) Refresh(*voice);
}

int SoundSystem::FreeEffectChannel() {
    for (size_t ch = 1; ch < mChannelOwner.size(); ++ch)
        if (!mChannelOwner[ch]) return static_cast<int>(ch);
    // Every channel is busy: cut the oldest one-shot.
    SoundVoice* oldest = nullptr;
    for (size_t ch = 1; ch < mChannelOwner.size(); ++ch) {
        // Not null here, as the loop above found no free channel. Serials rise with each start, so
        // the lowest is the oldest; loops are passed over, and if there is nothing else the result
        // is -1.
        SoundVoice* v = mChannelOwner[ch];
        if (!v->loop && (!oldest || v->serial < oldest->serial)) oldest = v;
    }
    if (!oldest) return -1;
    int ch = oldest->channel;
    for (auto& v : mVoices)
        if (v.get() == oldest) {
            auto keep = v;  // EndVoice drops it from the list
            EndVoice(*keep);
            // EndVoice has erased from the list being walked, so the loop must not go on.
            break;
        }
    return ch;
}

SoundHandle SoundSystem::Play(const AudioClipPtr& clip, const PlayOptions& o) {
    if (!clip) return {};
    auto voice = std::make_shared<SoundVoice>();
    // A pitch within 0.0001 of 1, or not above 0, uses the clip as it is.
    voice->clip = (o.pitch > 0.0f && std::fabs(o.pitch - 1.0f) > 1e-4f) ? clip->Resampled(o.pitch) : clip;
    voice->bus = SoundBus::Effects;
    voice->loop = o.loop;
    voice->volume = std::clamp(o.volume, 0.0f, 1.0f);
    voice->spatialBlend = std::clamp(o.spatialBlend, 0.0f, 1.0f);
    voice->maxDistance = o.maxDistance;
    voice->position = o.position;
    voice->follow = o.follow;
    voice->source = o.source;
    voice->sourceScale = o.sourceScale;
    if (GameObject* go = o.follow.Get()) voice->position = go->transform().position();
    return Start(std::move(voice), false);
}

SoundHandle SoundSystem::Play(const std::string& clipName, const PlayOptions& options) {
    return Play(mLibrary.Get(clipName), options);
}

SoundHandle SoundSystem::PlayAt(const std::string& clipName, Vector2 position, float maxDistance, bool loop, float volume) {
    PlayOptions o;
    o.loop = loop;
    o.volume = volume;
    o.spatialBlend = 1.0f;
    o.maxDistance = maxDistance;
    o.position = position;
    return Play(clipName, o);
}

// Stops the old music before checking the clip, so a null clip leaves silence, and channel 0 is
// free when Start claims it.
SoundHandle SoundSystem::PlayMusic(const AudioClipPtr& clip, bool loop, float volume) {
    StopMusic();
    if (!clip) return {};
    auto voice = std::make_shared<SoundVoice>();
    voice->clip = clip;
    voice->bus = SoundBus::Music;
    voice->loop = loop;
    voice->volume = std::clamp(volume, 0.0f, 1.0f);
    mMusic = Start(std::move(voice), true);
    return mMusic;
}

SoundHandle SoundSystem::PlayMusic(const std::string& clipName, bool loop, float volume) {
    return PlayMusic(mLibrary.Get(clipName), loop, volume);
}

void SoundSystem::StopMusic() {
    if (mMusic.valid()) StopVoice(mMusic.voice());
    mMusic = {};
}

SoundHandle SoundSystem::Start(std::shared_ptr<SoundVoice> voice, bool music) {
    int ch = music ? 0 : FreeEffectChannel();
    if (ch < 0) {
        WarnOnce(mWarnedNoChannel, "Every effect channel holds a loop; \"" + voice->clip->name() + "\" was not played");
        return {};
    }
    // The order matters: Refresh ignores a voice that is not marked playing, and it sets the
    // channel's volume and pan before Mix_PlayChannel starts the samples.
    voice->system = this;
    voice->channel = ch;
    // Taken from the voice's own clip, which may be the resampled one, so the clock matches the
    // length at that pitch.
    voice->length = voice->clip->length();
    voice->serial = ++mSerial;
    voice->fresh = true;
    voice->playing = true;
    mChannelOwner[static_cast<size_t>(ch)] = voice.get();
    mVoices.push_back(voice);
    Refresh(*voice);
    if (mDeviceOpen) {
        // A loop count of -1 repeats without end and 0 plays once. An earlier Mix_Pause does not
        // hold a sound started later, so during a pause the new channel is paused by itself.
        if (Mix_PlayChannel(ch, voice->clip->chunk(), voice->loop ? -1 : 0) < 0)
            WarnOnce(mWarnedMixer, std::string("The mixer refused a sound: ") + Mix_GetError());
        else if (mPaused)
            Mix_Pause(ch);
    }
    SoundHandle handle(std::move(voice));
    // Runs over a copy, so observers may be added or removed during the calls; one removed midway
    // is still called this time.
    for (auto& [id, observer] : std::vector<std::pair<int, StartObserver>>(mStartObservers)) observer(handle);
    return handle;
}

// An empty function is not registered and yields 0.
int SoundSystem::AddStartObserver(StartObserver observer) {
    if (!observer) return 0;
    mStartObservers.emplace_back(mNextObserver, std::move(observer));
    return mNextObserver++;
}

void SoundSystem::RemoveStartObserver(int id) {
    std::erase_if(mStartObservers, [id](const auto& o) { return o.first == id; });
}

// Builds the level anew on each call. A living source replaces the voice's volume, blend and
// distance; once it is gone, the voice returns to its own volume but keeps the blend and distance
// last copied.
void SoundSystem::Refresh(SoundVoice& v) {
    if (!v.playing) return;
    float level = v.volume;
    if (AudioSource* src = v.source.Get()) {
        level = src->mute ? 0.0f : std::clamp(src->volume, 0.0f, 1.0f) * v.sourceScale;
        v.spatialBlend = std::clamp(src->spatialBlend, 0.0f, 1.0f);
        v.maxDistance = src->maxDistance;
    }
    if (GameObject* go = v.follow.Get()) v.position = go->transform().position();
    if (v.bus == SoundBus::Music) {
        level *= mMusicMuted ? 0.0f : mMusicVolume;
    } else {
        level *= mEffectsMuted ? 0.0f : mEffectsVolume;
    }
    float pan = 0.0f;
    if (v.spatialBlend > 0.0f) {
        Vector2 d = v.position - mListener;
        float fall = DistanceGain(d.Magnitude(), v.maxDistance);
        // Mixes between no fall-off and the full one: a fall of 0.75 at blend 0.5 gives 1 - 0.25 *
        // 0.5 = 0.875.
        level *= 1.0f + (fall - 1.0f) * v.spatialBlend;
        float width = mSettings.panWidth > 0.0f ? mSettings.panWidth : 1.0f;
        // Only the horizontal offset counts; a fully positional sound reaches maxPan once it is
        // panWidth units to the side.
        pan = std::clamp(d.x / width, -1.0f, 1.0f) * mSettings.maxPan * v.spatialBlend;
    }
    v.gain = std::clamp(level, 0.0f, 1.0f);
    v.pan = pan;
    if (mDeviceOpen) ApplyToMixer(v);
}

// Remembers what was last sent and skips calls that would change nothing, as this runs for each
// playing voice on each Advance.
void SoundSystem::ApplyToMixer(SoundVoice& v) {
    if (v.channel < 0) return;
    int vol = static_cast<int>(std::lround(v.gain * MIX_MAX_VOLUME));
    if (vol != v.mixerVolume) {
        Mix_Volume(v.channel, vol);
        v.mixerVolume = vol;
    }
    if (mOutputChannels >= 2) {
        // Balance, not constant power: the centre stays at full level on both sides.
        int left = static_cast<int>(std::lround(std::min(1.0f, 1.0f - v.pan) * 255.0f));
        // Only the side away from the sound is lowered: pan 0.5 gives left 128 and right 255.
        int right = static_cast<int>(std::lround(std::min(1.0f, 1.0f + v.pan) * 255.0f));
        if (left != v.mixerLeft || right != v.mixerRight) {
            Mix_SetPanning(v.channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
            v.mixerLeft = left;
            v.mixerRight = right;
        }
    }
}

// The caller must hold a shared_ptr to v, because the erase below may drop the last other
// reference. A second call for the same voice returns at once.
void SoundSystem::EndVoice(SoundVoice& v) {
    if (!v.playing && !v.system) return;
    v.playing = false;
    v.gain = 0.0f;
    // Touches the channel only while v still owns it, so a newer sound there is not halted.
    if (v.channel >= 0 && static_cast<size_t>(v.channel) < mChannelOwner.size() &&
        mChannelOwner[static_cast<size_t>(v.channel)] == &v) {
        mChannelOwner[static_cast<size_t>(v.channel)] = nullptr;
        if (mDeviceOpen) {
            Mix_HaltChannel(v.channel);  // after this the mixer no longer reads the clip
            // Full level on both sides removes the panning, so the next sound on this channel does
            // not inherit it.
            Mix_SetPanning(v.channel, 255, 255);
        }
    }
    v.system = nullptr;
    auto it = std::find_if(mVoices.begin(), mVoices.end(), [&](const auto& p) { return p.get() == &v; });
    if (it != mVoices.end()) mVoices.erase(it);
}

// EndVoice clears system, so this test turns away voices that have ended as well as those of
// another system.
void SoundSystem::StopVoice(const std::shared_ptr<SoundVoice>& voice) {
    if (!voice || voice->system != this) return;
    auto keep = voice;
    EndVoice(*keep);
}

void SoundSystem::StopAllEffects() {
    for (auto& v : std::vector<std::shared_ptr<SoundVoice>>(mVoices))
        if (v->bus == SoundBus::Effects) EndVoice(*v);
}

int SoundSystem::ActiveEffects() const {
    return static_cast<int>(std::count_if(mVoices.begin(), mVoices.end(), [](const auto& v) { return v->bus == SoundBus::Effects; }));
}

std::vector<SoundHandle> SoundSystem::Playing() const {
    std::vector<SoundHandle> out;
    for (auto& v : mVoices) out.emplace_back(v);
    return out;
}

// The flag also stops the clock in Advance, so it counts without a device too, and voice times
// stay in step with the held mixer.
void SoundSystem::paused(bool held) {
    if (held == mPaused) return;
    mPaused = held;
    if (!mDeviceOpen) return;
    if (held) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SoundSystem::Advance(float seconds) {
    if (mPaused) return;
    for (auto& v : std::vector<std::shared_ptr<SoundVoice>>(mVoices)) {
        if (!v->playing) continue;
        // The first Advance after a start adds nothing, so time from before the sound began is not
        // counted as played.
        if (v->fresh) {
            v->fresh = false;
        } else {
            v->elapsed += seconds;
        }
        // The margin keeps rounding in the summed frame times from holding a finished sound for
        // another frame. Loops do not end here, and their elapsed time grows past the clip's
        // length.
        if (!v->loop && v->elapsed + 1e-6 >= v->length) {
            EndVoice(*v);
            continue;
        }
        Refresh(*v);
    }
    if (mMusic.valid() && !mMusic.IsPlaying()) mMusic = {};
}

// Uses unscaled time because the mixer plays in real time; slowed game time would leave the clock
// behind what is heard.
void SoundSystem::LateFrame(World&, float, float unscaledDeltaTime) { Advance(unscaledDeltaTime); }

}  // namespace Engine
