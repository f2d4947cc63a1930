#pragma once
// A solid block of the stage (ground, walls, ledges, shelves) sized by one field, so a
// level writes a block as a position and a size:
//   { "prefab": "Ground", "position": [0, -6], "override": { "StageBlock": { "size": [20, 12] } } }
// At Awake it sizes the object's BoxCollider2D to `size` (centred on the object) and
// shapes the drawing: the object's ShapeRenderer is the body (its corners cut by
// `cornerRadius`), and the ShapeRenderer of the child "Top", when there is one, a strip
// `topHeight` high along the top (grass, a plank's edge; switched off at 0). Only the
// shapes are set here: colours and outlines are the renderers' own, from the prefab
// (Ground, Stone, Plank), so blocks of one kind match.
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
