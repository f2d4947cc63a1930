#pragma once
// The kit's vocabulary for characters: who drives them, what they may do, what they are
// doing, and which way they look. Every enum is registered by name for level data
// (registered in Character.cpp).
namespace Engine {

// Player: driven by its player's InputManager. AI: driven by its brain (or nothing).
enum class CharacterType { Player, AI };

// What the character may do. Abilities act only in Normal; Frozen and Paused stop
// movement without killing; Dead waits for a respawn.
enum class CharacterCondition { Normal, ControlledMovement, Frozen, Paused, Dead, Stunned };

// What the character is doing, for abilities and the animator.
enum class MovementState {
    Null,
    Idle,
    Walking,
    Running,
    Jumping,
    DoubleJumping,
    Falling,
    PushWall,
    WaveHand,
    Win,
    Pushing,
    Swimming
};

enum class FacingDirection { Left, Right };

}  // namespace Engine
