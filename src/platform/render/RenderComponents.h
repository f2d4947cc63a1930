#pragma once
// Registers the drawing components for scene data: Camera, FollowCamera,
// SpriteRenderer, LineRenderer, TrailRenderer, MeshRenderer, ShapeRenderer,
// ParticleSystem and TextRenderer, with their fields by name, and their enums by value
// name ("Sliced", "Tile", "Cone", "World", "StageWidthOrHeight", "Center", ...).
// Every drawable takes "sortingLayer" and "orderInLayer"; a sprite is named by
// "sprite". Written as data:
// - a material: {"texture": "sprite name", "offset": [x, y], "tiling": [x, y], "color": "#RRGGBBAA"};
// - a random range: a number (a constant) or [min, max];
// - a burst: {"time": s, "count": n, "cycles": n, "repeatInterval": s}.
namespace Engine {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Engine
