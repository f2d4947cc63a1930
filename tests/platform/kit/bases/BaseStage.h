#pragma once
// Helpers for the tests of the kit's stage-object bases, on top of the character tests'
// stage (a physics world with input, tweens and the kit's characters).
#include <string>

#include "../character/KitStage.h"
#include "platform/physics/BoxCollider2D.h"

namespace KitBaseTest {

using namespace Engine;
using KitTest::Hero;
using KitTest::Stage;

// A static trigger box on the Default layer.
inline GameObject* TriggerBox(Stage& s, const std::string& name, Vector2 center, Vector2 size) {
    GameObject* go = s.world.CreateGameObject(name);
    go->transform().position({center.x, center.y, 0.0f});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return go;
}

// Puts a character with its feet at `feet` at once (no walk).
inline void Place(Hero& h, Vector2 feet) { h.controller->SetTransformPosition({feet.x, feet.y + 1.0f}); }

}  // namespace KitBaseTest
