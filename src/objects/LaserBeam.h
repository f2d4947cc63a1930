#pragma once
// A light source: a lamp that shines a straight beam toward its `direction` object, traced
// again every physics step through the mirrors it meets (BeamPath.h). Its own segment
// runs from the lamp to the first thing its ray hits (at most BeamPath::kRayLength
// units, against `layerMask`); a ray that hits nothing leaves the drawing and the path as
// they were. The beam's texture flows along it at `scrollSpeed` repeats a second.
// `hitEffect` (one sparkle per source) moves to wherever the path ends on an ordinary
// object. While enabled it hums softly (`humSFX`, a positional loop).
//
// The lamp's own colliders (if any) are never hit by its ray.
#include <array>
#include <string>

#include "objects/BeamPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit2D.h"

namespace Engine {
class LineRenderer;
}

class LaserBeam : public Engine::Component {
public:
    static constexpr float kHumRange = 10.0f;  // units to silence

    // Level data.
    Engine::Ref<Engine::LineRenderer> laserLine;  // the source's own segment (required)
    float scrollSpeed = 1.0f;                     // texture repeats a second, handed on to every mirror
    Engine::Ref<Engine::GameObject> direction;    // the beam aims at this object's position (required)
    int layerMask;                                // what the beam hits (default BeamPath::DefaultLayers())
    Engine::Ref<Engine::GameObject> hitEffect;    // the sparkle where the beam ends (may be empty)
    std::string humSFX = "beam_hum";              // "" for none

    // State.
    Engine::Ref<Engine::GameObject> target;  // the next element of the path, or none
    Engine::RaycastHit2D hit;                // the last hit of the source's own ray

    LaserBeam();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Traces the whole path once (what every physics step does).
    void Trace();

protected:
    virtual bool IsIce() const { return false; }

private:
    std::array<Engine::RaycastHit2D, 4> mHits;
    int mHum = 0;
};
