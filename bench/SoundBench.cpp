#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/sound/SoundLibrary.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/Synthesizer.h"

// Synthesising every shipped sound (effects and the music loop) at 44.1 kHz: what the
// game pays when it renders its whole set at start-up.
static void BM_SynthRenderShippedSet(benchmark::State& state) {
    Engine::SoundLibrary library(Engine::SoundLibrary::DefaultDirectory(), 44100, 2);
    std::vector<Engine::SoundDescription> set;
    for (const std::string& name : library.Names()) set.push_back(library.LoadDescription(name));
    Engine::Synthesizer synth(44100);
    for (auto _ : state) {
        for (const auto& d : set) benchmark::DoNotOptimize(synth.Render(d));
    }
    state.SetLabel(std::to_string(set.size()) + " sounds");
}
BENCHMARK(BM_SynthRenderShippedSet)->Unit(benchmark::kMillisecond);

// One frame of the sound system with 16 positional sounds following the listener.
static void BM_SoundSystemAdvance16Positional(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::SoundSystem sound;
    sound.Init();
    auto clip = std::make_shared<Engine::AudioClip>("tone", std::vector<float>(44100, 0.1f), sound.sampleRate(),
                                                    sound.outputChannels());
    for (int i = 0; i < 16; ++i) {
        Engine::PlayOptions o;
        o.loop = true;
        o.spatialBlend = 1.0f;
        o.maxDistance = 10.0f;
        o.position = {static_cast<float>(i) - 8.0f, 0.0f};
        sound.Play(clip, o);
    }
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 5.0f ? -5.0f : x + 0.01f;
        sound.listenerPosition({x, 0.0f});
        sound.Advance(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SoundSystemAdvance16Positional)->Unit(benchmark::kMicrosecond);
