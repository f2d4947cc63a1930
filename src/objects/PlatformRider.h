#pragma once
// Who rides the platforms: a collider tagged "Player" that is its character's own box
// (a character's sensors, such as the magnet's pull area, are tagged like it but are not
// where it stands), or a tagged collider without a character controller.
#include "platform/engine/GameObject.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"

inline bool IsPlatformRider(const Engine::Collider2D& other) {
    if (!other.CompareTag("Player")) return false;
    auto* controller = other.gameObject()->GetComponentInParent<Engine::CharacterController>();
    return !controller || !controller->boxCollider() ||
           static_cast<const Engine::Collider2D*>(controller->boxCollider()) == &other;
}
