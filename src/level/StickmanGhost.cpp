/*
 * Play picks a starting moment on the recorded path and shows the figures, then Update moves the
 * clock and the opacity on and hands both to Pose, which draws that moment. Stop only marks the
 * ghost as stopping; Update does the fade and hides the figures when it is done. Trace loads the
 * path on first use and the other methods get it from there, so a level without one costs a single
 * attempt to read it.
 */
#include "level/StickmanGhost.h"

#include <algorithm>
#include <cmath>

#include "level/StickmanManager.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/kit/character/InputManager.h"

using Engine::Log;

namespace {

// The rig's clip for a figure moving at `velocity` (units/s), as the stickman's own
// animator picks it.
const char* GhostClip(Engine::Vector2 velocity) {
    // Vertical speed is tested first, so a figure moving at (5, 2) jumps rather than runs. The
    // limits themselves fall to the calmer clip: 4.5 sideways is still a walk and 0.3 is idle.
    if (velocity.y > 1.0f) return "jump";
    if (velocity.y < -1.0f) return "fall";
    const float speed = std::fabs(velocity.x);
    if (speed > 4.5f) return "run";
    if (speed > 0.3f) return "walk";
    return "idle";
}

}  // namespace

void StickmanGhost::Awake() {
    for (Engine::SkeletonAnimation* f : {figureBlue.Get(), figureRed.Get()})
        if (f) f->gameObject()->SetActive(false);
}

const GhostTrace* StickmanGhost::Trace() {
    if (!mLoaded) {
        // Set before the attempt, so a missing or unreadable file is not tried again and its error
        // is logged once, however often Trace is called.
        mLoaded = true;
        const Engine::SceneLoader* loader = Engine::SceneManager::Loader();
        const Engine::Scene* scene = gameObject()->scene();
        const std::string name = scene ? scene->name() : gameObject()->world()->activeScene().name();
        if (loader && !name.empty()) {
            const std::filesystem::path file = loader->assetDir() / "ghosts" / (name + ".json");
            const std::string label = "ghosts/" + name + ".json";
            std::error_code ec;
            // The error code form returns false on a file system error instead of throwing, which
            // then counts as having no path.
            if (std::filesystem::exists(file, ec)) {
                try {
                    mTrace = GhostTrace::Parse(Engine::DataFile::ReadText(file, label), label);
                } catch (const Engine::DataError& e) {
                    Log::Error(std::string("StickmanGhost: ") + e.what() + "; no ghost in this level");
                }
            }
        }
    }
    return mTrace ? &*mTrace : nullptr;
}

bool StickmanGhost::HasTrace() { return Trace() != nullptr; }

bool StickmanGhost::Play(bool fromStart) {
    const GhostTrace* trace = Trace();
    if (!trace) {
        Log::Warning("StickmanGhost: this level has no recorded path to show");
        return false;
    }
    float start = 0.0f;
    if (!fromStart) {
        // The moment of the path where both stickmen are nearest to where they are now.
        Engine::World& world = *gameObject()->world();
        Engine::GameObject* blue = world.FindByPath("/StickmanBlue");
        Engine::GameObject* red = world.FindByPath("/StickmanRed");
        float best = -1.0f;
        // Each sample is scored by the sum of both stickmen's distances to their recorded places:
        // 2 units for blue and 1 for red make 3. A tie keeps the earlier sample. If neither
        // stickman is found, every score is 0 and the path starts at sample 0.
        for (size_t i = 0; i < trace->samples.size(); ++i) {
            float d = 0.0f;
            int figure = 0;
            for (Engine::GameObject* o : {blue, red}) {
                if (o) {
                    const Engine::Vector3 p = o->transform().position();
                    const Engine::Vector2 delta = trace->samples[i].figures[figure].position - Engine::Vector2{p.x, p.y};
                    d += std::sqrt(delta.x * delta.x + delta.y * delta.y);
                }
                // Counted even when a stickman is missing, so red is still compared with figure 1.
                ++figure;
            }
            if (best < 0.0f || d < best) {
                best = d;
                // Samples are evenly spaced: at an interval of 0.1 s, sample 25 starts the ghost
                // at 2.5 s.
                start = trace->interval * static_cast<float>(i);
            }
        }
    }
    mStartTime = mTime = start;
    mPlaying = true;
    mStopping = false;
    mEndHeld = 0.0f;
    mOpacity = 0.0f;
    for (Engine::SkeletonAnimation* f : {figureBlue.Get(), figureRed.Get()})
        if (f) f->gameObject()->SetActive(true);
    // Places the figures at once, still fully transparent, so they do not wait at their old spot
    // for the next Update.
    Pose(mTime, 0.0f);
    Log::Debug("StickmanGhost: showing the way from " + std::to_string(start) + " s of " +
               std::to_string(trace->duration()) + " s");
    return true;
}

void StickmanGhost::Stop() {
    if (mPlaying && !mStopping) {
        mStopping = true;
        Log::Debug("StickmanGhost: fading out");
    }
}

bool StickmanGhost::PlayerMoved() const {
    // Either player, when two play (Player2 has an input only then).
    for (const char* id : {"Player1", "Player2"}) {
        const Engine::InputManager* input = Engine::InputManager::ForPlayer(id);
        if (input && (std::fabs(input->horizontal()) > kMoveDeadZone || input->Button("Jump").down ||
                      input->Button("Swap").down))
            return true;
    }
    return false;
}

void StickmanGhost::Update() {
    if (!mPlaying) return;
    const GhostTrace* trace = Trace();
    if (!trace) return;
    const float dt = Engine::Time::deltaTime();
    // A frame without time must not read input either, or a key pressed during a pause could end
    // the ghost.
    if (dt <= 0.0f) return;  // paused
    // Moving shows the player has their way; the start's own frame of the press that
    // closed the menu is not a move.
    if (!mStopping && mTime > mStartTime && PlayerMoved()) Stop();
    if (mStopping) {
        // A full fade takes kFade = 0.3 s, so a frame of 0.03 s changes the opacity by 0.1. A
        // ghost stopped while half faded in goes out from 0.5, in 0.15 s.
        mOpacity = std::max(0.0f, mOpacity - dt / kFade);
    } else {
        mOpacity = std::min(1.0f, mOpacity + dt / kFade);
        if (mTime >= trace->duration()) {
            // Counts only once the path has reached its end: the last pose is held for 0.8 s, then
            // Stop starts the fade in the next frame.
            mEndHeld += dt;
            if (mEndHeld >= kEndHold) Stop();
        }
    }
    // The clock also runs during a fade, so the figures keep moving as they vanish, but it does
    // not pass the path's end.
    mTime = std::min(trace->duration(), mTime + dt);
    Pose(mTime, mOpacity);
    if (mStopping && mOpacity <= 0.0f) {
        mPlaying = false;
        mStopping = false;
        for (Engine::SkeletonAnimation* f : {figureBlue.Get(), figureRed.Get()})
            if (f) f->gameObject()->SetActive(false);
        Log::Debug("StickmanGhost: gone");
    }
}

void StickmanGhost::Pose(float seconds, float opacity) {
    const GhostTrace* trace = Trace();
    if (!trace) return;
    Engine::SkeletonAnimation* figures[GhostTrace::kFigures] = {figureBlue.Get(), figureRed.Get()};
    for (int f = 0; f < GhostTrace::kFigures; ++f) {
        Engine::SkeletonAnimation* figure = figures[f];
        if (!figure) continue;
        const GhostTrace::Pose now = trace->At(f, seconds);
        const GhostTrace::Pose ahead = trace->At(f, seconds + trace->interval);
        // The recording is read one interval ahead to get a speed: 0.5 units further on after 0.1
        // s is 5 units/s, which GhostClip shows as a run.
        const Engine::Vector2 velocity = (ahead.position - now.position) / trace->interval;
        // The rig's feet are a stickman's half height under its centre.
        figure->transform().position({now.position.x, now.position.y - 1.0f, 0.0f});
        figure->flipX = !now.facingRight;
        // At the end there is no further movement to measure, so idle is set outright, even if the
        // path ends in the air.
        const std::string clip = seconds >= trace->duration() ? "idle" : GhostClip(velocity);
        if (figure->animationName != clip) figure->animationName = clip;
        Engine::Color c = figure->color;
        // Only the alpha is replaced, so the figure keeps its tint. Half faded in, the default
        // gives 0.45 * 0.5 = 0.225.
        c.a = alpha * opacity;
        figure->color = c;
    }
}

// Only the figures and their opacity are level data; the playback state starts afresh with the
// component.
STICKDUO_COMPONENT(StickmanGhost) { type.Field(FIELD(figureBlue)).Field(FIELD(figureRed)).Field(FIELD(alpha)); }
