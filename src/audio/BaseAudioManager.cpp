/*
 * Plays effects on a pool of child AudioSources plus one unlimited channel, and music on the
 * current MusicChannel. Awake builds the channels; each effect then asks ChooseChannel for one,
 * and gets none when the sound is to be dropped. Music volume changes over time run through the
 * single mFade, which Update steps, so starting a fade discards the previous one along with its
 * callback. StopMusic sets mStopPlaying, and the volume setters do nothing until a PlayMusic call
 * clears it.
 */
#include "audio/BaseAudioManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "audio/MusicChannel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/managers/SoundManager.h"

namespace Utilities::Components {

using Engine::AudioClipPtr;
using Engine::AudioSource;

void BaseAudioManager::Awake() {
    // The switches as the player left them; not a change, so nothing starts here.
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) {
        mEnabledSFX = sound->SfxOn();
        mEnabledMusic = sound->MusicOn();
    }
    // Comes after the switches are read, because AddChannel mutes new channels by mEnabledSFX.
    // ApplySFXSwitch then covers the sources that were already among the children.
    CreateAudioSources();
    ApplySFXSwitch(mEnabledSFX);
    if (MusicChannel* music = MusicChannel::Current()) music->mute(!mEnabledMusic);
}

void BaseAudioManager::OnKitEvent(const Engine::SoundSettingsEvent& e) {
    // Compared first because ApplyMusicSwitch can start a stopped clip: an event about effects
    // alone must not do that.
    if (e.musicOn != mEnabledMusic) ApplyMusicSwitch(e.musicOn);
    if (e.sfxOn != mEnabledSFX) ApplySFXSwitch(e.sfxOn);
}

float BaseAudioManager::MusicVolume() const {
    const MusicChannel* music = MusicChannel::Current();
    return music ? music->volume() : 0.0f;
}

AudioClipPtr BaseAudioManager::MusicClip() const {
    const MusicChannel* music = MusicChannel::Current();
    return music ? music->clip() : nullptr;
}

bool BaseAudioManager::MusicPlaying() const {
    const MusicChannel* music = MusicChannel::Current();
    return music && music->isPlaying();
}

// ---- Switches ---------------------------------------------------------------------------

void BaseAudioManager::EnableMusic(bool pValue) {
    // The switch's owner first; its event brings every manager (this one too) along.
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance(); sound && sound->MusicOn() != pValue)
        sound->SetMusic(pValue);
    // Also needed when there is no SoundManager or its switch already has this value, since no
    // event is sent from here then.
    ApplyMusicSwitch(pValue);
}

void BaseAudioManager::EnableSFX(bool pValue) {
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance(); sound && sound->SfxOn() != pValue)
        sound->SetSfx(pValue);
    ApplySFXSwitch(pValue);
}

void BaseAudioManager::ApplyMusicSwitch(bool on) {
    mEnabledMusic = on;
    MusicChannel* music = MusicChannel::Current();
    if (!music) return;
    music->mute(!on);
    // PlayMusic leaves a clip set but not started while music is off; this is where it starts.
    if (!music->isPlaying() && music->clip()) music->Play();
}

void BaseAudioManager::ApplySFXSwitch(bool on) {
    mEnabledSFX = on;
    for (const auto& ref : mSFXSources)
        if (AudioSource* s = ref.Get()) s->mute = !on;
}

// ---- Channels ---------------------------------------------------------------------------

AudioSource* BaseAudioManager::AddChannel(const std::string& name) {
    Engine::World* world = gameObject()->world();
    Engine::GameObject* go = world->CreateGameObject(name, &transform());
    AudioSource* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    // The pool can grow after Awake, and ApplySFXSwitch reaches only the channels that exist when
    // it runs, so a new one takes the current switch here.
    source->mute = !mEnabledSFX;
    return source;
}

void BaseAudioManager::CreateAudioSources() {
    mSFXSources.clear();
    for (AudioSource* s : gameObject()->GetComponentsInChildren<AudioSource>(true)) {
        // The unlimited channel is a child too, so a repeated call would find it here; it must
        // stay out of the pool, where each channel holds one clip.
        if (s->gameObject() == gameObject() || s == mSFXSourceUnlimited.Get()) continue;
        s->gameObject()->name("SFX_" + std::to_string(mSFXSources.size()));
        mSFXSources.emplace_back(s);
    }
    // Filled up to kFilledPool only when the children bring kMinimumPool channels or fewer; a
    // larger pool is left as it is.
    if (mSFXSources.size() <= static_cast<size_t>(kMinimumPool))
        while (mSFXSources.size() < static_cast<size_t>(kFilledPool))
            mSFXSources.emplace_back(AddChannel("SFX_" + std::to_string(mSFXSources.size())));
    if (!mSFXSourceUnlimited) mSFXSourceUnlimited = Engine::Ref<AudioSource>(AddChannel("SFX_Unlimited"));
    // This channel is not in mSFXSources, so a mute taken over from AddChannel would stay on after
    // effects are switched on again.
    mSFXSourceUnlimited->mute = false;
}

AudioSource* BaseAudioManager::CreateMoreSFXSource() {
    AudioSource* source = AddChannel("SFX_" + std::to_string(mSFXSources.size()));
    mSFXSources.emplace_back(source);
    return source;
}

// ---- Effects ----------------------------------------------------------------------------

AudioSource* BaseAudioManager::ChooseChannel(const AudioClipPtr& clip, int limitNumber, bool pLoop) {
    // Without a limit there is nothing to count, so the sound needs no pool channel. For a loop
    // the limit is not looked at.
    if (limitNumber <= 0 && !pLoop) return mSFXSourceUnlimited.Get();
    if (pLoop) {
        // A loop already playing this clip is restarted where it plays.
        for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it) {
            AudioSource* s = it->Get();
            if (s && (s->clip.empty() || !s->isPlaying() || s->ResolveClip() == clip)) return s;
        }
        // Every channel is busy with another clip: the loop is dropped, as the pool does not grow
        // for loops.
        return nullptr;
    }
    int playing = 0;
    for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it) {
        AudioSource* s = it->Get();
        if (!s) continue;
        // A finished channel gives up its clip here; the search for a free channel below goes by
        // the empty clip.
        if (!s->isPlaying()) s->SetClip(nullptr);
        else if (s->ResolveClip() == clip) ++playing;
    }
    // With a limit of 2 and the clip already on two channels, this play is dropped; with it on
    // one, the play goes ahead.
    if (playing >= limitNumber) return nullptr;
    for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it)
        if (AudioSource* s = it->Get(); s && s->clip.empty()) return s;
    return CreateMoreSFXSource();
}

void BaseAudioManager::PlaySFX(const AudioClipPtr& clip, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    if (!clip) return;
    AudioSource* source = nullptr;
    try {
        // Choosing may create a game object; an exception on the way is logged and costs this one
        // sound.
        source = ChooseChannel(clip, limitNumber, pLoop);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("No channel for the sound ") + clip->name() + ": " + e.what());
        return;
    }
    if (!source) return;
    // Channels are reused, so the settings of the last play have to be reset.
    source->volume = 1.0f;
    source->loop = pLoop;
    source->pitch = 1.0f;
    const float m = pPitchRandomMultiplier;
    // A multiplier of 1, 0 or less keeps the pitch at 1, which also keeps zero out of the division
    // below.
    if (m > 0.0f && std::fabs(m - 1.0f) > 1e-6f) {
        // 2 and 0.5 both give the range 0.5 to 2. The side of 1 is drawn first, so the wider upper
        // part is not favoured over the lower.
        const float lo = std::min(m, 1.0f / m), hi = std::max(m, 1.0f / m);
        source->pitch *= Engine::Random::Value() < 0.5f ? Engine::Random::Range(lo, 1.0f) : Engine::Random::Range(1.0f, hi);
    }
    if (source == mSFXSourceUnlimited.Get()) {
        // Overlaps whatever the unlimited channel already plays.
        source->PlayOneShot(clip);
        return;
    }
    // A pool channel holds one clip, so that the limit can count who plays what.
    source->SetClip(clip);
    source->Play();
}

void BaseAudioManager::StopSFX(const AudioClipPtr& clip) {
    if (!clip) return;
    // Searches the pool only; one-shots on the unlimited channel play to their end.
    for (const auto& ref : mSFXSources) {
        AudioSource* s = ref.Get();
        if (!s || s->clip.empty() || s->ResolveClip() != clip) continue;
        s->Stop();
        s->SetClip(nullptr);
    }
}

void BaseAudioManager::StopSFXs() {
    for (const auto& ref : mSFXSources)
        if (AudioSource* s = ref.Get()) {
            s->Stop();
            s->SetClip(nullptr);
        }
}

void BaseAudioManager::SetSFXVolume(float pValue, float, Callback pOnComplete) {
    if (mStopPlaying) return;
    for (const auto& ref : mSFXSources) {
        if (AudioSource* s = ref.Get()) s->volume = std::clamp(pValue, 0.0f, 1.0f);
        if (pOnComplete) pOnComplete();
    }
}

// ---- Music ------------------------------------------------------------------------------

void BaseAudioManager::StartFade(float duration, std::function<void(float)> update, Callback finished) {
    mFade = Fade{};
    mFade.active = true;
    mFade.duration = duration;
    // Update skips this frame, whose delta time covers a stretch before the fade began.
    mFade.startFrame = Engine::Time::frameCount();
    mFade.update = std::move(update);
    mFade.finished = std::move(finished);
}

void BaseAudioManager::Update() {
    if (!mFade.active || Engine::Time::frameCount() == mFade.startFrame) return;
    // Unscaled, so that a slowed or paused game does not hold up the fade.
    mFade.elapsed += Engine::Time::unscaledDeltaTime();
    if (mFade.elapsed < mFade.duration) {
        // At 0.2 s of a 0.5 s fade this passes 0.4. It is never called with 1: setting the end
        // value is left to the finished callback.
        if (mFade.update) mFade.update(mFade.elapsed / mFade.duration);
        return;
    }
    // The callback may start the next fade: take this one down first.
    Callback finished = std::move(mFade.finished);
    mFade = Fade{};
    if (finished) finished();
}

void BaseAudioManager::FadeVolumeIn(float pFadeDuration, float pVolume) {
    MusicChannel* music = MusicChannel::Current();
    if (!music) return;
    pVolume = std::clamp(pVolume, 0.0f, 1.0f);
    // The duration decides whether to fade at all; the length is kMusicFadeIn.
    if (pFadeDuration > 0.0f) {
        music->volume(0.0f);
        // Both callbacks look the channel up again instead of keeping the pointer, so a channel
        // that is gone by then is skipped.
        StartFade(
            kMusicFadeIn, [pVolume](float p) { if (MusicChannel* m = MusicChannel::Current()) m->volume(pVolume * p); },
            [pVolume] { if (MusicChannel* m = MusicChannel::Current()) m->volume(pVolume); });
    } else {
        // A fade still under way would overwrite the volume on the next Update.
        mFade = Fade{};
        music->volume(pVolume);
    }
}

void BaseAudioManager::PlayMusic(const AudioClipPtr& clip, bool pLoop, float pFadeDuration, float pVolume) {
    mStopPlaying = false;
    MusicChannel* music = MusicChannel::Current();
    if (!clip || !music) return;
    mFade = Fade{};  // a stop or fade under way no longer applies
    music->clip(clip);
    music->loop = pLoop;
    if (!mEnabledMusic) return;  // set, started when music is switched on
    music->mute(false);
    music->Play();
    FadeVolumeIn(pFadeDuration, pVolume);
}

void BaseAudioManager::PlayMusic(float pFadeDuration, float pVolume) {
    MusicChannel* music = MusicChannel::Current();
    if (!music) return;
    mFade = Fade{};
    // Plays the clip the channel already holds and leaves its mute alone, so with music switched
    // off it runs silently.
    music->Play();
    mStopPlaying = false;
    FadeVolumeIn(pFadeDuration, pVolume);
}

void BaseAudioManager::StopMusic(float pFadeDuration, Callback pOnComplete) {
    MusicChannel* music = MusicChannel::Current();
    if (!music || !music->isPlaying()) return;
    mStopPlaying = true;
    if (!(pFadeDuration > 0.0f)) {
        mFade = Fade{};
        music->Stop();
        return;
    }
    // From the level it plays at now (a fade-in may be half way), so nothing jumps.
    const float from = music->volume();
    // From 0.8, the volume is 0.4 half way through.
    StartFade(
        kMusicFadeOut, [from](float p) { if (MusicChannel* m = MusicChannel::Current()) m->volume(from * (1.0f - p)); },
        [from, done = std::move(pOnComplete)] {
            if (MusicChannel* m = MusicChannel::Current()) {
                // Stopped before the volume goes back up, or the end of the fade would be heard at
                // the old level. The restored level keeps a later start from being silent.
                m->Stop();
                m->volume(from);
            }
            if (done) done();
        });
}

void BaseAudioManager::SetMusicVolume(float pValue, float pFadeDuration, Callback pOnComplete) {
    // A new fade would replace the one whose end stops the music, and the music would play on.
    if (mStopPlaying) return;
    MusicChannel* music = MusicChannel::Current();
    if (!music) return;
    const float from = music->volume(), to = std::clamp(pValue, 0.0f, 1.0f);
    if (!(pFadeDuration > 0.0f)) {
        // Takes down a running fade, whose next step would undo the level set here.
        mFade = Fade{};
        music->volume(to);
        if (pOnComplete) pOnComplete();
        return;
    }
    StartFade(
        pFadeDuration,
        [from, to](float p) { if (MusicChannel* m = MusicChannel::Current()) m->volume(from + (to - from) * p); },
        [to, done = std::move(pOnComplete)] {
            if (MusicChannel* m = MusicChannel::Current()) m->volume(to);
            if (done) done();
        });
}

// Adds no level fields; the type is registered because AudioManager's registration names it as its
// base.
STICKDUO_COMPONENT(BaseAudioManager) {}

}  // namespace Utilities::Components
