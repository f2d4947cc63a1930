#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "audio/HybirdAudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/Synthesizer.h"

namespace {

// Rendering one music loop of the game (what the first scene playing it pays, once a
// run: the library keeps the clip). Arg: 0 home, 1 the bright level mood, 2 the deep one.
void BM_AudioMusicRender(benchmark::State& state) {
    static const char* kPieces[] = {"music", "music_level", "music_deep"};
    const char* piece = kPieces[state.range(0)];
    Engine::SoundLibrary library(Engine::SoundLibrary::DefaultDirectory(), 44100, 2);
    const Engine::SoundDescription d = library.LoadDescription(piece);
    Engine::Synthesizer synth(44100);
    for (auto _ : state) benchmark::DoNotOptimize(synth.Render(d));
    state.SetLabel(std::string(piece) + ", " + std::to_string(d.Duration()) + " s");
}
BENCHMARK(BM_AudioMusicRender)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One frame of the audio layer in a busy moment: the manager (its fade running) and the
// sound system with the music and 16 effects playing, 4 new effect requests a frame
// against their limits, over a world of nothing else.
void BM_AudioManagerFrame16Effects(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::SoundSystem sound;
    sound.Init();
    auto make = [&](const std::string& name, float seconds) {
        auto clip = std::make_shared<Engine::AudioClip>(
            name, std::vector<float>(static_cast<size_t>(seconds * static_cast<float>(sound.sampleRate())), 0.1f),
            sound.sampleRate(), sound.outputChannels());
        sound.library().Add(clip);
    };
    Utilities::Components::HybirdAudioCollection collection;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "fx" + std::to_string(i);
        make(name, 0.4f + 0.1f * static_cast<float>(i));
        collection.SFXClips.push_back({name, i, 2, name});
    }
    make("tune", 10.0f);
    collection.musicClips.push_back({"tune", 0, 0, "tune"});
    Engine::World world;
    world.AddSystem(&sound);
    auto* manager = world.CreateGameObject("Audio")->AddComponent<Utilities::Components::HybirdAudioManager>();
    manager->SetCollection(collection);
    world.Frame(1.0 / 60.0);
    manager->PlayMusicById(0, true, 1.0f, 1.0f);
    for (int i = 0; i < 8; ++i) manager->PlaySFXById(i, true);
    int next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) manager->PlaySFXById(next++ % 8);
        if (!manager->MusicFading()) manager->SetMusicVolume(manager->MusicVolume() > 0.5f ? 0.2f : 1.0f, 1.0f);
        world.Frame(1.0 / 60.0);
    }
    state.SetLabel(std::to_string(sound.ActiveEffects()) + " effects playing");
}
BENCHMARK(BM_AudioManagerFrame16Effects)->Unit(benchmark::kMicrosecond);

// Mixing 10 ms of the music and 16 effects at 44.1 kHz stereo, as the mixer does for
// each channel (SDL_MixAudioFormat at the channel's volume into the device buffer).
void BM_AudioMix10msMusicAnd16Effects(benchmark::State& state) {
    constexpr int kFrames = 441, kChannels = 17;
    std::vector<std::vector<Sint16>> sources(kChannels, std::vector<Sint16>(kFrames * 2));
    for (int c = 0; c < kChannels; ++c)
        for (int i = 0; i < kFrames * 2; ++i) sources[c][i] = static_cast<Sint16>(((i * (c + 3)) % 2000) - 1000);
    std::vector<Sint16> out(kFrames * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0);
        for (int c = 0; c < kChannels; ++c)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(sources[c].data()),
                               AUDIO_S16SYS, kFrames * 2 * sizeof(Sint16), 96);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AudioMix10msMusicAnd16Effects)->Unit(benchmark::kMicrosecond);

}  // namespace
