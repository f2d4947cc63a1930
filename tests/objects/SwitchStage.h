#pragma once
// The switch tests' ground: the level tests' stage on tests/fixtures/switches ("Level 4":
// every switch beside the platform it drives), with helpers to put a stickman or the
// crate somewhere at once and to walk a stickman.
#include <string>

#include "level/LevelStage.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/Rigidbody2D.h"

namespace SwitchTest {

struct Stage : LevelTest::Stage {
    Stage() {
        UseGame(LevelTest::FixtureAssets("switches"));
        Load("Level 4");
    }
    // Puts a stickman's feet on the ground at `x` (or at `feetY`) and runs `frames`.
    void Place(const std::string& stickman, float x, float feetY = 0.0f, int frames = 3) {
        Engine::Character* c = Character(stickman);
        ASSERT_NE(c, nullptr) << stickman;
        c->controller()->SetTransformPosition({x, feetY + 1.0f});
        Frames(frames);
    }
    // Puts the crate (1.2 square) on the ground with its centre over `x`.
    void PlaceCrate(float x) {
        Engine::GameObject* crate = Find("/Crate");
        ASSERT_NE(crate, nullptr);
        crate->transform().position({x, 0.6f, 0.0f});
        if (auto* rb = crate->GetComponent<Engine::Rigidbody2D>()) rb->velocity({0.0f, 0.0f});
        Frames(5);
    }
    // The player walks at full input in `direction` until `until` holds (at most 5 s).
    template <typename F>
    void Walk(float direction, F until) {
        input.SetAxis("Horizontal", direction);
        RunUntil([&] { return until(); }, 5.0);
        input.SetAxis("Horizontal", 0.0f);
    }
    float X(const std::string& path) const { return Find(path)->transform().position().x; }
    float Y(const std::string& path) const { return Find(path)->transform().position().y; }
};

}  // namespace SwitchTest
