#pragma once
// A sound system on SDL's dummy audio driver, and clips of exact lengths made in code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundSystem.h"

namespace SoundTest {

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sound = std::make_unique<Engine::SoundSystem>();
        sound->Init();
    }
    void TearDown() override { sound.reset(); }

    // A quiet tone of `seconds` at the system's format.
    Engine::AudioClipPtr MakeClip(const std::string& name, float seconds) {
        auto frames = static_cast<size_t>(seconds * static_cast<float>(sound->sampleRate()) + 0.5f);
        std::vector<float> mono(frames);
        for (size_t i = 0; i < frames; ++i) mono[i] = (i % 100 < 50) ? 0.1f : -0.1f;
        auto clip = std::make_shared<Engine::AudioClip>(name, mono, sound->sampleRate(), sound->outputChannels());
        sound->library().Add(clip);
        return clip;
    }

    std::unique_ptr<Engine::SoundSystem> sound;
};

}  // namespace SoundTest
