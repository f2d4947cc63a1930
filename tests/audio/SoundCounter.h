#pragma once
// Counts the sounds a sound system starts while the counter lives, per clip name: the
// check that a scenario plays each sound once where once is meant. Music and effects are
// counted apart (the home piece and an effect may share no name, but a test should say
// which it means).
//
//   SoundTest::Counter sounds(stage.sound);
//   stage.Click("/Canvas/Home/Bottom/Skin");
//   EXPECT_EQ(sounds.Effects("click"), 1) << sounds.Describe();
#include <map>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace SoundTest {

class Counter {
public:
    explicit Counter(Engine::SoundSystem& system) : mSystem(system) {
        mId = system.AddStartObserver([this](const Engine::SoundHandle& h) {
            const std::string name = h.clip() ? h.clip()->name() : std::string("?");
            const bool music = h.voice() && h.voice()->bus == Engine::SoundBus::Music;
            (music ? mMusic : mEffects)[name]++;
            mOrder.push_back(music ? "music:" + name : name);
        });
    }
    ~Counter() { mSystem.RemoveStartObserver(mId); }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    int Effects(const std::string& name) const { return Get(mEffects, name); }
    int Music(const std::string& name) const { return Get(mMusic, name); }
    // Every sound started, effects and music, in order.
    const std::vector<std::string>& Started() const { return mOrder; }
    // Forgets what was counted so far (the scenario's set-up sounds).
    void Clear() {
        mEffects.clear();
        mMusic.clear();
        mOrder.clear();
    }
    // "click, coin, music:music" for failure messages.
    std::string Describe() const {
        std::string out;
        for (const std::string& s : mOrder) out += (out.empty() ? "" : ", ") + s;
        return "started: [" + out + "]";
    }

private:
    static int Get(const std::map<std::string, int>& counts, const std::string& name) {
        auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }

    Engine::SoundSystem& mSystem;
    int mId = 0;
    std::map<std::string, int> mEffects;
    std::map<std::string, int> mMusic;
    std::vector<std::string> mOrder;
};

}  // namespace SoundTest
