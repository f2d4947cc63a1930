#pragma once
// A world with a tween system, stepped in frames of 1/8 s (exact in binary, so loop
// boundaries land exactly on frames).
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenSystem.h"

namespace TweenTesting {

constexpr double kFrame = 0.125;

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { world.AddSystem(&tweens); }
    ~TweenFixture() override { world.RemoveSystem(&tweens); }

    void Frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) world.Frame(seconds);
    }
    Engine::GameObject* Make(const char* name) {
        Engine::GameObject* go = world.CreateGameObject(name);
        world.Commit();
        return go;
    }

    Engine::World world;
    Engine::TweenSystem tweens;
};

}  // namespace TweenTesting
