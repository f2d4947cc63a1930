/*
 * Runs a burst as one countdown: Play() fills mWaitTime, Update() takes the frame time off it and,
 * once it is used up, pulls the live particles on each frame. A pulling frame gets the goal from
 * TargetPoint() in the system's own units, reads the particles into the shared buffer, moves them
 * and writes them back. The coin sounds run beside this in a coroutine, with mPlayingSound as the
 * latch that starts it once per burst.
 */
#include "home/ParticleGold.h"

#include <cmath>

#include "core/Config.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sound/SoundSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIParticleRenderer.h"

namespace {

// The outermost canvas above (or on) `go` when it draws over the screen, else nullptr:
// the world positions of such objects are screen pixels, not stage units.
Engine::Canvas* OverlayCanvasOf(const Engine::GameObject* go) {
    Engine::Canvas* root = nullptr;
    // The walk goes on to the top and overwrites root at each canvas, so the topmost one decides:
    // an overlay canvas nested under a root of another mode gives nullptr.
    for (const Engine::Transform* t = &go->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Engine::Canvas>()) root = c;
    return root && root->renderMode == Engine::RenderMode::ScreenSpaceOverlay ? root : nullptr;
}

}  // namespace

std::vector<Engine::Particle>& ParticleGold::SharedBuffer() {
    // Update() refills the buffer before it reads it, so instances can share it, but its contents
    // mean nothing after that Update().
    static std::vector<Engine::Particle> buffer(kBufferSize);
    return buffer;
}

void ParticleGold::Awake() {
    // Read before a pull can set it to 0; a later read could store that 0 and bursts would spread
    // without gravity.
    if (system) mGravity = system->gravityModifier;
}

void ParticleGold::Play() {
    if (!system) {
        if (!mWarnedNoSystem) Engine::Log::Warning("ParticleGold on " + gameObject()->Path() + ": no particle system to play");
        mWarnedNoSystem = true;
        return;
    }
    system->Stop();
    mPlayingSound = false;
    mWaitTime = kSpreadSeconds;
    system->gravityModifier = mGravity;
    system->startSpeed = Engine::RandomRange(Config::EasyRandom(minSpeed, maxSpeed));
    system->Play();
    PlayClipOnce(soundCoinExplosion, transform().position());
}

// Each call starts its own coroutine, so delays of 0.2 and 1.0 give two bursts, not one.
void ParticleGold::Play(float delay) { StartCoroutine(PlayAfter(delay)); }

Engine::Routine ParticleGold::PlayAfter(float delay) {
    co_await Engine::WaitForSeconds(delay);
    Play();
}

void ParticleGold::Update() {
    const float dt = Engine::Time::deltaTime();
    mWaitTime -= dt;
    if (mWaitTime > 0.0f || !system) return;

    Engine::Vector2 target;
    const bool hasTarget = TargetPoint(target);
    system->Stop();
    system->gravityModifier = 0.0f;
    system->startSpeed = Engine::RandomRange(0.0f);

    if (hasTarget) {
        mTarget = target;
        std::vector<Engine::Particle>& buffer = SharedBuffer();
        mCount = system->GetParticles(buffer);
        const float step = kPullSpeed * dt;
        for (int i = 0; i < mCount; ++i) {
            Engine::Particle& p = buffer[static_cast<size_t>(i)];
            const float dx = target.x - p.position.x, dy = target.y - p.position.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // At a frame of 0.02 s the step is 0.26: a particle 0.2 away lands on the target, one
            // 1.0 away stops at 0.74. A distance of 0 also ends here, which keeps it out of the
            // division below.
            if (distance <= step) {
                p.position.x = target.x;
                p.position.y = target.y;
            } else {
                p.position.x += dx / distance * step;
                p.position.y += dy / distance * step;
            }
            p.velocity = Engine::Vector3::Zero();
        }
        system->SetParticles(buffer, mCount);
    } else if (!mWarnedNoTarget) {
        mWarnedNoTarget = true;
        Engine::Log::Warning("ParticleGold on " + gameObject()->Path() + ": no transformTarget; particles are not pulled");
    }

    // The wait keeps falling below zero: 0.45 s after Play() it is 0.35 - 0.45 = -0.1, and the
    // sounds start.
    if (mWaitTime <= -kSoundDelay && !mPlayingSound) {
        mPlayingSound = true;
        StartCoroutine(CoinSounds());
    }
}

Engine::Routine ParticleGold::CoinSounds() {
    for (int i = 0; i < 4; ++i) {
        // The waits add up, so the fourth sound comes at most 1.2 s after the start.
        co_await Engine::WaitForSeconds(Config::EasyRandom(0.0f, 0.3f));
        PlayClipOnce(soundCoin, transform().position());
    }
}

// Uses system unchecked; Update() has already returned when there is none.
bool ParticleGold::TargetPoint(Engine::Vector2& out) const {
    Engine::GameObject* target = transformTarget.Get();
    if (!target) return false;
    Engine::Vector3 point = target->transform().position();
    Engine::Canvas* targetCanvas = OverlayCanvasOf(target);
    Engine::Canvas* ownCanvas = OverlayCanvasOf(gameObject());
    if ((targetCanvas == nullptr) != (ownCanvas == nullptr)) {
        // One side is in screen pixels, the other on the stage: go through the viewport.
        if (const Engine::Camera* camera = Engine::Camera::main()) {
            if (targetCanvas) {
                // Pixel 480 on a canvas 1920 wide is viewport x 0.25.
                const Engine::Vector2 screen = targetCanvas->screenSize();
                point = camera->ViewportToWorldPoint({point.x / screen.x, point.y / screen.y, 0.0f});
            } else {
                const Engine::Vector3 viewport = camera->WorldToViewportPoint(point);
                const Engine::Vector2 screen = ownCanvas->screenSize();
                point = {viewport.x * screen.x, viewport.y * screen.y, 0.0f};
            }
        }
    }
    // This needs a world position, so it follows the canvas matching. The division below comes
    // last: a local x of 300 at 100 units per particle unit becomes 3.
    if (system->simulationSpace == Engine::SimulationSpace::Local) point = system->transform().InverseTransformPoint(point);
    out = {point.x, point.y};
    // Drawn on a canvas, the system's units are particle units, not its object's.
    if (const auto* ui = system->GetComponent<Engine::UIParticleRenderer>(); ui && ui->unitsPerParticleUnit > 0.0f)
        out = out / ui->unitsPerParticleUnit;
    return true;
}

void ParticleGold::PlayClipOnce(const std::string& clip, Engine::Vector3 position) {
    Engine::SoundSystem* sound = Engine::SoundSystem::Current();
    if (!sound || clip.empty()) return;
    Engine::PlayOptions options;
    options.position = {position.x, position.y};
    sound->Play(clip, options);
}

STICKDUO_COMPONENT(ParticleGold) {
    type.Field(FIELD(soundCoinExplosion))
        .Field(FIELD(soundCoin))
        .Field(FIELD(transformTarget))
        .Field(FIELD(minSpeed))
        .Field(FIELD(maxSpeed))
        .Field(FIELD(system));
}
