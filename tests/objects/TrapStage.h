#pragma once
// The traps' ground: the level tests' stage (the game's systems, local services, the
// store on a private file) playing tests/fixtures/traps, whose "Level 4" holds every trap
// in a row on one ground with the blue stickman and a respawn point at x = -3. Level 4
// is at or under the revive threshold, so a death always comes back (after the level's
// respawn delay of 1 s).
//
//   TrapTest::Stage s;
//   s.Place(4.0f);                       // feet on the ground under the crusher
//   ASSERT_TRUE(s.RunUntil([&] { return s.Dead(); }, 2.0));
#include <filesystem>
#include <string>

#include "level/LevelStage.h"
#include "platform/engine/Time.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/sound/AudioSource.h"

namespace TrapTest {

inline constexpr float kRespawnX = -3.0f;
inline constexpr double kRespawnLimit = 1.5;  // s: the level's respawn delay and a little

struct Stage : LevelTest::Stage {
    Stage() {
        UseGame(LevelTest::FixtureAssets("traps"));
        Config::currentScene("Level 4");
        Load("Level 4");
    }

    Engine::Character* Hero() const { return Character("/StickmanBlue"); }
    bool Dead() const { return Hero()->conditionState.CurrentState == Engine::CharacterCondition::Dead; }
    float HeroX() const { return Hero()->transform().position().x; }
    // Puts the stickman's feet at (x, y) at once, no walk, and runs one frame.
    void Place(float x, float y = 0.0f) {
        Hero()->controller()->SetTransformPosition({x, y + 1.0f});
        Frame();
    }
    // Waits for the stickman to come back; true when it stands at the respawn point.
    bool RespawnedAtThePoint() {
        if (!RunUntil([this] { return !Dead(); }, kRespawnLimit)) return false;
        return std::abs(HeroX() - kRespawnX) < 0.05f;
    }
    double Now() const { return Engine::Time::time(); }
    // Positional sounds of `clip` playing now (each is a TempAudio object's source).
    int Sounding(const std::string& clip) const {
        int n = 0;
        for (Engine::AudioSource* source : world->FindObjectsOfType<Engine::AudioSource>(false))
            n += source->clip == clip && source->isPlaying() ? 1 : 0;
        return n;
    }
};

}  // namespace TrapTest
