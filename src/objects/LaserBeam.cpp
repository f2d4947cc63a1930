/*
 * Casts a beam from this object towards an aim object on each physics step and draws it. Trace
 * makes the first cast itself, then hands the hit to BeamPath::Continue for the rest of the path.
 * The hum runs apart from this: it follows the component being enabled and disabled, through the
 * handle mHum, where 0 means no hum.
 */
#include "objects/LaserBeam.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kit/character/CharacterBindings.h"
#include "platform/kit/managers/SoundManager.h"
#include "platform/render/LineRenderer.h"

LaserBeam::LaserBeam() : layerMask(BeamPath::DefaultLayers()) {}

void LaserBeam::Awake() {
    if (Engine::LineRenderer* line = laserLine.Get()) {
        line->positionCount(2);
        line->SetPosition(0, transform().position());
    }
}

void LaserBeam::OnEnable() {
    // Starting a second hum would overwrite the handle that is needed to stop the first.
    if (humSFX.empty() || mHum != 0) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance())
        mHum = sound->PlayPositional(humSFX, transform().position(), kHumRange, true, 0.6f);
}

void LaserBeam::OnDisable() {
    if (mHum == 0) return;
    if (Engine::SoundManager* sound = Engine::SoundManager::Instance()) sound->StopLoopingSound(mHum);
    // Cleared even when there is no sound manager, so that the next OnEnable can start a new hum.
    mHum = 0;
}

void LaserBeam::FixedUpdate() { Trace(); }

void LaserBeam::Trace() {
    Engine::LineRenderer* line = laserLine.Get();
    Engine::GameObject* aim = direction.Get();
    if (!line || !aim) return;
    BeamPath::Scroll(*line, scrollSpeed);
    const Engine::Vector3 from3 = transform().position(), to3 = aim->transform().position();
    const Engine::Vector2 from{from3.x, from3.y};
    const Engine::Vector2 dir{to3.x - from3.x, to3.y - from3.y};
    if (dir.x == 0.0f && dir.y == 0.0f) return;  // aimed at itself: no beam

    Engine::RaycastHit2D found;
    // A cast that finds nothing leaves hit and the line's points as the previous step set them;
    // only the texture scroll has moved on.
    if (!BeamPath::CastPast(from, dir, BeamPath::kRayLength, layerMask, mHits, *gameObject(), found)) return;
    hit = found;
    line->positionCount(2);
    line->SetPosition(0, {from.x, from.y, 0.0f});
    // IsIce() is virtual, so a subclass changes the beam's kind by that one override. An ordinary
    // beam passes no material.
    BeamPath::Trace trace{BeamPath::NextId(), scrollSpeed, layerMask, hitEffect.Get(), IsIce(),
                          IsIce() ? &line->material : nullptr};
    BeamPath::Continue(trace, *gameObject(), target, *line, found, dir.Normalized());
}

STICKDUO_COMPONENT(LaserBeam) {
    type.Required("laserLine", &LaserBeam::laserLine)
        .Field(FIELD(scrollSpeed))
        .Required("direction", &LaserBeam::direction)
        .Field(FIELD(hitEffect))
        .Field(FIELD(humSFX));
    Engine::LayerMaskField(type, "layerMask", &LaserBeam::layerMask);
}
