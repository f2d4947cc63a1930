#pragma once
// The exits' tests stand on the level controller's stage (LevelStage.h) with the scenes of
// tests/fixtures/exits: the shipped gate and cage prefabs placed by position next to the
// shipped stickmen, as a level places them. Stickmen are put where a test wants them at
// once (no walk) and the physics finds them in the trigger areas in the next fixed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level/LevelStage.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/LayerMask.h"

namespace ExitTest {

namespace fs = std::filesystem;

inline const fs::path& Assets() { return LevelTest::FixtureAssets("exits"); }

struct ExitStage : LevelTest::Stage {
    ExitStage() { UseGame(Assets()); }

    // Puts the stickman at `path` with its feet at (x, 0), the ground, and runs a few
    // frames so the physics has seen it there.
    void PlaceAt(const std::string& path, float x) {
        Engine::Character* c = Character(path);
        ASSERT_NE(c, nullptr) << path;
        c->GetComponent<Engine::CharacterController>()->SetTransformPosition({x, 1.0f});
        Frames(3);
    }
    // Hands control to the other stickman (the swap button), as a player would.
    void Swap() {
        input.Press("Swap");
        Frames(3);
    }
    // The local y of the object at `path`.
    float LocalY(const std::string& path) const {
        Engine::GameObject* go = Find(path);
        return go ? go->transform().localPosition().y : -999.0f;
    }
};

inline constexpr const char* kBlue = "/StickmanBlue";
inline constexpr const char* kRed = "/StickmanRed";

}  // namespace ExitTest
