#pragma once
// How a collider's surface responds to contact. Two touching colliders mix their values:
// friction by the geometric mean, bounciness by the larger of the two.
namespace Engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;    // Coulomb coefficient, usually 0..1
    float bounciness = 0.0f;  // restitution: 0 does not bounce, 1 keeps all its speed

    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace Engine
