#pragma once
// The input sample: one figure per player ("Player1", "Player2") on the ground line,
// walking with Horizontal and jumping with Jump. Needs an InputSystem in the world.
namespace Engine {

class World;
class InputSampleMover;

class InputSample {
public:
    struct Objects {
        InputSampleMover* player1 = nullptr;
        InputSampleMover* player2 = nullptr;
    };
    // Adds the figures (Player1 at x = -2, Player2 at x = 2); they join at the next
    // commit point.
    static Objects Build(World& world);
};

}  // namespace Engine
