#pragma once
// A mirror that bends the light and ice beams (BeamPath.h tells the whole path). It needs
// a solid collider on a layer of the beams' masks (the glass; both faces reflect) and a
// two-point LineRenderer for its outgoing segment, shown only while a beam leaves it.
//
// Reflect(startPos, direction, ...): the beam that struck it at startPos, going on along
// `direction` (the source's ray reflected about the glass's normal): point 0 of the
// segment := startPos, the texture scrolls, a ray is cast into `hits` (the mirror's own
// four, nearest first) and the first hit that is not the mirror itself ends the segment
// and decides what comes next. IceReflect is the same for the ice beam; the segment
// takes `iceMaterial` and keeps that look afterwards. Reset() hides the segment and
// switches off everything after it on the path; it leaves `target` to the caller.
//
// Turned by a MirrorRotation knob (or anything that sets its rotation): the next physics
// step traces the new path.
#include <array>
#include <cstdint>

#include "objects/BeamPath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit2D.h"

namespace Engine {
class LineRenderer;
struct Material;
}  // namespace Engine

class Mirror : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::LineRenderer> laserLine;  // the outgoing segment (required)

    // State: the next element of the path after this mirror, or none.
    Engine::Ref<Engine::GameObject> target;

    void Reflect(Engine::Vector3 startPos, Engine::Vector3 direction, float scrollSpeed, int layerMask,
                 Engine::GameObject* hitEffect);
    void IceReflect(Engine::Vector3 startPos, Engine::Vector3 direction, float scrollSpeed, int layerMask,
                    Engine::GameObject* hitEffect, const Engine::Material& iceMaterial);
    void Reset();

    // The segment is drawn (a beam left it at the last trace that reached it).
    bool lit() const;

    // One step of `trace` at this mirror (Reflect and IceReflect start a trace of their own).
    void Follow(BeamPath::Trace& trace, Engine::Vector2 startPos, Engine::Vector2 direction);
    // Reset within one switching-off pass: each mirror once; one that trace `keep` drew
    // stays as it is (and so does what follows it).
    void ResetPass(uint64_t pass, uint64_t keep);
    // The trace that last reached this mirror (0: none yet).
    uint64_t tracedBy() const { return mTracedBy; }

private:
    std::array<Engine::RaycastHit2D, 4> hits;  // made once; each cast writes here
    uint64_t mTracedBy = 0;
    uint64_t mResetPass = 0;
};
