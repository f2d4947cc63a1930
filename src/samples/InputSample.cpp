/*
 * Builds two figures four units apart and returns their movers; the player name set on each is the
 * one its Update passes to Input::GetState, so it selects whose input moves it.
 */
#include "samples/InputSample.h"

#include "platform/engine/World.h"
#include "samples/InputSampleMover.h"

namespace Engine {

InputSample::Objects InputSample::Build(World& world) {
    Objects o;
    GameObject* a = world.CreateGameObject("Player1");
    a->transform().position({-2.0f, 0.0f, 0.0f});
    o.player1 = a->AddComponent<InputSampleMover>();
    o.player1->player = "Player1";
    GameObject* b = world.CreateGameObject("Player2");
    b->transform().position({2.0f, 0.0f, 0.0f});
    o.player2 = b->AddComponent<InputSampleMover>();
    o.player2->player = "Player2";
    return o;
}

}  // namespace Engine
