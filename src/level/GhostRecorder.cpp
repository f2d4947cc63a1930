/*
 * Samples both figures in LateUpdate, at most once a frame, and writes the trace as JSON when the
 * level controller is leaving. A new active scene name starts a fresh trace; after the first write
 * mDone ends the recording for good.
 */
#include "level/GhostRecorder.h"

#include <fstream>

#include "level/StickmanManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/kit/character/Character.h"

using Engine::Log;

void GhostRecorder::LateUpdate() {
    StickmanManager* level = StickmanManager::Instance();
    if (!level || mDone) return;
    Engine::World& world = *gameObject()->world();
    const std::string& scene = world.activeScene().name();
    if (scene != mScene) {
        mScene = scene;
        mStart = Engine::Time::timeAsDouble();
        mTrace = GhostTrace{};
        mTrace.level = scene;
    }
    const char* paths[GhostTrace::kFigures] = {"/StickmanBlue", "/StickmanRed"};
    // Due times come from the sample count, not from the last sample's time, so late frames do not
    // add up: with 10 samples taken, the next is due 1.0 s after mStart.
    const double due = mStart + static_cast<double>(mTrace.interval) * static_cast<double>(mTrace.samples.size());
    if (Engine::Time::timeAsDouble() + 1e-6 >= due) {
        GhostTrace::Sample sample;
        for (int f = 0; f < GhostTrace::kFigures; ++f) {
            // A figure that is not found keeps the default pose, so each sample still has both
            // entries.
            if (Engine::GameObject* o = world.FindByPath(paths[f])) {
                const Engine::Vector3 p = o->transform().position();
                const Engine::Character* c = o->GetComponent<Engine::Character>();
                sample.figures[f] = {{p.x, p.y}, !c || c->isFacingRight()};
            }
        }
        mTrace.samples.push_back(sample);
    }
    if (level->leaving()) Write();
}

void GhostRecorder::Write() {
    // Set before writing, so a failed write is not tried again every frame.
    mDone = true;
    std::ofstream out(file, std::ios::trunc);
    out << mTrace.ToJson();
    if (!out) {
        Log::Error("GhostRecorder: cannot write " + file);
        return;
    }
    Log::Debug("GhostRecorder: wrote " + std::to_string(mTrace.samples.size()) + " samples of \"" + mTrace.level + "\" to " + file);
}

STICKDUO_COMPONENT(GhostRecorder) { type.Field(FIELD(file)); }
