#pragma once
// Our vectors to Box2D's and back, for the physics module's sources (the only code that
// sees Box2D's types).
#include <box2d/b2_math.h>

#include "platform/engine/Vector2.h"

namespace Engine {

inline b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace Engine
