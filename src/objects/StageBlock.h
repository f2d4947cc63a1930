#pragma once
// A solid block of the stage (ground, walls, ledges, shelves) sized by one field, so a
// level writes a block as a position and a size:
//   { "prefab": "Ground", "position": [0, -6], "override": { "StageBlock": { "size": [20, 12] } } }
// At Awake it sizes the object's BoxCollider2D to `size` (centred on the object) and
// draws the block: the object's ShapeRenderer as the body, a top strip (grass, a plank's
// edge) in `topColor` on the child "Top" when that child has a ShapeRenderer. Colours
// and outline come from the prefab (Ground, Stone, Plank), so blocks of one kind match.
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

class StageBlock : public Engine::Component {
public:
    // Level data.
    Engine::Vector2 size{1.0f, 1.0f};  // world units, width and height
    float topHeight = 0.35f;           // world units of the top strip; 0: none
    float cornerRadius = 0.0f;         // world units; the body's corners are cut this much

    void Awake() override;
};
