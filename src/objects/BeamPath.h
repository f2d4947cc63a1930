#pragma once
// What the light and ice beams share: one trace of a beam from its source through the
// mirrors it meets, every physics step (LaserBeam, IceLaserBeam, Mirror, LightReciever).
//
// A trace is one source's walk along its path in one step. Each element (the source or
// a mirror) casts its own ray (at most kRayLength units, against the source's layer
// mask, triggers skipped) and draws its own segment from where it starts to the hit:
//   - a Mirror hit: the element links to it (`target`) and the mirror casts the
//     reflected ray itself;
//   - a LightReciever hit (light beam): linked, and lit;
//   - a StickmanWater hit (ice beam; any collider of the pool, its floor or its ice):
//     linked, and frozen;
//   - anything else (a wall, a crate, a stickman when the mask holds the players): the
//     old path after this element is switched off (mirrors' segments hidden, receivers
//     darkened, frozen pools thawed) and the sparkle moves to the hit.
// A ray that hits nothing leaves the element's drawing and link as they were.
//
// Bounds. A path ends on the next mirror, without going on from it, when that mirror
// faces back at the one casting (its `target` is the caster), when it has already been
// traced in this trace (a closed loop of any length), after kMaxBounces mirrors, or once
// the rays have covered kMaxPathLength units; what the casting element lit before is
// switched off (it no longer gets the beam) and the sparkle stays. Switching a path off
// never touches a mirror or receiver this trace has just lit, and it visits each
// mirror once even where the old links form a loop, so no walk along the links can run
// on without end.
#include <cstdint>
#include <span>

#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RaycastHit2D.h"

namespace Engine {
class GameObject;
class LineRenderer;
struct Material;
}  // namespace Engine

class Mirror;
class LightReciever;
class StickmanWater;

namespace BeamPath {

inline constexpr float kRayLength = 100.0f;      // units, one ray
inline constexpr int kMaxBounces = 16;           // mirrors on one path
inline constexpr float kMaxPathLength = 400.0f;  // units, all the rays of a path together
inline constexpr float kEndZ = 4.0f;             // z of a segment's end and of the sparkle

// The default beam mask: what the stage is built of (Default, Platforms,
// OneWayPlatforms, MovingPlatforms); not the stickmen, items or water's triggers.
int DefaultLayers();

// One trace (see above). `ice` beams freeze water instead of lighting receivers and
// give every mirror they pass `iceMaterial`.
struct Trace {
    uint64_t id = 0;
    float scrollSpeed = 0.0f;
    int layerMask = 0;
    Engine::GameObject* hitEffect = nullptr;
    bool ice = false;
    const Engine::Material* iceMaterial = nullptr;
    int bounces = 0;
    float travelled = 0.0f;  // units covered by the rays so far
};

// A fresh trace id (never 0).
uint64_t NextId();

// d - 2 (d.n) n, in the plane (n is a unit normal).
Engine::Vector2 Reflect(Engine::Vector2 d, Engine::Vector2 n);

// Sets the line's texture offset to (game time x speed, 0), wrapped to one repeat.
void Scroll(Engine::LineRenderer& line, float speed);

// Casts from `from` along `dir` over `distance` against `mask` into `hits`, and gives the
// nearest hit whose collider is not part of `self` (the caster's object or its
// children); false when there is none. Of hits at the same distance (flush surfaces) a
// mirror, receiver or pool is preferred to an ordinary object.
bool CastPast(Engine::Vector2 from, Engine::Vector2 dir, float distance, int mask,
              std::span<Engine::RaycastHit2D> hits, const Engine::GameObject& self, Engine::RaycastHit2D& out);

// The element `owner` (a source or mirror) hit with `hit` while casting along `dir`:
// draws point 1 of `line` and goes on as described above. `target` is the owner's link.
void Continue(Trace& trace, Engine::GameObject& owner, Engine::Ref<Engine::GameObject>& target,
              Engine::LineRenderer& line, const Engine::RaycastHit2D& hit, Engine::Vector2 dir);

// Switches off the path that starts at `target` (the element it links to), keeping what
// trace `keep` lit (0: nothing kept).
void SwitchOff(Engine::GameObject* target, uint64_t keep);

// The element parts of a hit object (the component on it or on a parent), or nullptr.
Mirror* MirrorOf(Engine::GameObject* go);
LightReciever* RecieverOf(Engine::GameObject* go);
StickmanWater* WaterOf(Engine::GameObject* go);

}  // namespace BeamPath
