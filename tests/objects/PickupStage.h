#pragma once
// The pickup tests' ground: the level tests' stage (the game's systems, local services,
// the store on a private file) loading the scenes of tests/fixtures/pickups with the
// shipped prefabs, sprites' names and data. The run's free picks (FreePickOffers) belong
// to the stage's world, so each stage starts with none taken.
//
//   PickupTest::Stage s;
//   s.Load("Level 4");
//   s.Touch("/StickmanBlue", "/Coin1");
#include <filesystem>
#include <memory>
#include <string>

#include "level/FreePickOffers.h"
#include "level/LevelStage.h"
#include "platform/kit/character/CharacterController.h"

namespace PickupTest {

namespace fs = std::filesystem;

inline const fs::path& Assets() { return LevelTest::FixtureAssets("pickups"); }

struct Stage : LevelTest::Stage {
    explicit Stage(const std::function<void(Engine::ServiceSettings&)>& adjust = nullptr) : LevelTest::Stage(adjust) {
        UseGame(Assets());
    }

    // Loads a level as the player reaches it: the stored level to play is that one.
    void Play(const std::string& scene) {
        Config::currentScene(scene);
        Load(scene);
    }

    // Puts a stickman's feet on the ground under `item` (at once, no walk) and runs a few
    // frames: its box then overlaps the item's trigger.
    void Touch(const std::string& stickman, const std::string& item, float dx = 0.0f) {
        Engine::GameObject* target = Find(item);
        ASSERT_NE(target, nullptr) << item;
        Place(stickman, target->transform().position().x + dx);
    }
    // Puts a stickman's feet on the ground at `x` and runs a few frames.
    void Place(const std::string& stickman, float x) {
        Engine::Character* c = Character(stickman);
        ASSERT_NE(c, nullptr) << stickman;
        c->controller()->SetTransformPosition({x, 1.0f});
        Frames(3);
    }
    bool Active(const std::string& path) const {
        Engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
};

}  // namespace PickupTest
