// The kit's stage-object bases in a level-sized stage: 20 coins (pickable items), 10
// items pulled by a magnet, 4 moving platforms (one carrying a character), 2 activation
// zones, 3 kill zones (one solid), 2 pushable crates (one pushed back and forth) and 2
// jump pads, with the two characters that use them. The baseline builds the same
// colliders, bodies and characters without the bases; the difference is what the bases
// cost in a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/World.h"
#include "platform/kit/bases/ActivationZone.h"
#include "platform/kit/bases/JumpPad.h"
#include "platform/kit/bases/KillZone.h"
#include "platform/kit/bases/MagneticItem.h"
#include "platform/kit/bases/MovingPlatform.h"
#include "platform/kit/bases/PickableItem.h"
#include "platform/kit/bases/PushableBlock.h"
#include "platform/kit/character/AIBrain.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/CharacterController.h"
#include "platform/kit/character/CharacterHorizontalMovement.h"
#include "platform/kit/character/Health.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace Engine;

// Builds one stage in two variants and steps it for the benchmarks below. The constructor lays out
// the same objects, colliders, bodies and characters each time, and the bases flag decides only
// whether the kit components are attached, so the two timings differ by those components alone.
// Box is the common builder, Trigger refines it, and Hero assembles a character from its feet
// position. Frame steers the pusher through pusherWalk and then advances the world by 0.02 s. The
// constructor already runs 30 such frames, so timing begins with frame at 30.
struct BasesStage {
    World world;
    PhysicsWorld physics{world};
    bool bases;
    CharacterHorizontalMovement* pusherWalk = nullptr;
    int frame = 0;

    explicit BasesStage(bool withBases) : bases(withBases) {
        world.AddSystem(&physics);
        Box("Ground", {0.0f, -0.5f}, {60.0f, 1.0f}, "Platforms");
        Box("WallL", {-30.5f, 5.0f}, {1.0f, 10.0f}, "Platforms");
        Box("WallR", {30.5f, 5.0f}, {1.0f, 10.0f}, "Platforms");

        GameObject* pusher = Hero("Pusher", {-20.0f, 0.0f});
        pusherWalk = pusher->GetComponent<CharacterHorizontalMovement>();
        // With input reading off, the walk takes its direction from the SetHorizontalMove calls in
        // Frame. Frame uses pusherWalk unchecked, so it must be set before the warm-up loop.
        pusherWalk->readInput = false;
        // Feet at 3.25 match the top of mover 0 (centre 3 plus half of its 0.5 height), so the
        // rider starts out standing on it.
        GameObject* rider = Hero("Rider", {10.0f, 3.25f});

        for (int i = 0; i < 2; ++i) {
            GameObject* crate = Box("Crate", {-17.0f + 20.0f * static_cast<float>(i), 0.5f}, {1.0f, 1.0f}, "Platforms");
            // Keeps the crate from tipping over when it is pushed at its side. It is set in both
            // variants, so the bodies stay comparable.
            crate->AddComponent<Rigidbody2D>()->fixedRotation = true;
            if (bases) crate->AddComponent<PushableBlock>();
        }
        for (int i = 0; i < 20; ++i) {
            // The row runs from x = -25 to 22.5 at y = 6, well above the pusher, whose head is at
            // y = 2 on the ground.
            GameObject* coin = Trigger("Coin", {-25.0f + 2.5f * static_cast<float>(i), 6.0f}, {0.5f, 0.5f});
            if (bases) coin->AddComponent<PickableItem>();
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* pulled = world.CreateGameObject("Pulled");
            pulled->transform().position({static_cast<float>(i) - 5.0f, 8.0f, 0.0f});
            if (bases) {
                auto* item = pulled->AddComponent<MagneticItem>();
                // The target is given before following starts. It is the pusher's own transform,
                // which moves, so the items chase a moving point.
                item->SetTarget(&pusher->transform());
                item->StartFollowing();
            }
        }
        for (int i = 0; i < 4; ++i) {
            // Two pairs of movers, 20 units apart, with 5 units inside a pair: i = 0 to 3 gives x
            // = 10, 15, -10 and -5.
            Vector2 at{10.0f + 5.0f * static_cast<float>(i % 2) - 20.0f * static_cast<float>(i / 2), 3.0f};
            GameObject* mover = Box("Mover", at, {4.0f, 0.5f}, "MovingPlatforms");
            mover->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            if (bases) {
                auto* p = mover->AddComponent<MovingPlatform>();
                p->points = {{0, 0}, {0, 2}, {1, 2}};
                // Only mover 0, the one under the rider, goes back and forth; the others loop over
                // the same points.
                p->cycleOption = i == 0 ? CycleOption::BackAndForth : CycleOption::Loop;
            }
        }
        for (int i = 0; i < 2; ++i) {
            GameObject* zone = Trigger("Zone", {-22.0f + 30.0f * static_cast<float>(i), 1.0f}, {1.0f, 2.0f});
            if (bases) zone->AddComponent<ActivationZone>();
        }
        for (int i = 0; i < 2; ++i) {
            GameObject* pit = Trigger("Pit", {25.0f + 2.0f * static_cast<float>(i), 0.5f}, {1.0f, 1.0f});
            if (bases) pit->AddComponent<KillZone>();
        }
        // Built with Box rather than Trigger, so this kill zone is a solid obstacle, unlike the
        // two pits.
        GameObject* spikes = Box("Spikes", {-28.0f, 0.5f}, {1.0f, 1.0f}, "Platforms");
        if (bases) spikes->AddComponent<KillZone>();
        for (int i = 0; i < 2; ++i) {
            GameObject* pad = Trigger("Pad", {22.0f + 1.5f * static_cast<float>(i), 0.1f}, {1.0f, 0.2f});
            if (bases) pad->AddComponent<JumpPad>();
        }
        (void)rider;
        // Runs 0.6 s of stage time, so start-up work and first contacts stay out of the timed
        // loop.
        for (int i = 0; i < 30; ++i) Frame();
    }
    // The world holds a pointer to physics, which is declared later and so destroyed first; it has
    // to be removed before that happens.
    ~BasesStage() { world.RemoveSystem(&physics); }

    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, const char* layer) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().position({at.x, at.y, 0.0f});
        go->layer(LayerMask::NameToLayer(layer));
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    // Starts from a solid box on the Default layer and then makes it a trigger, so it reports
    // overlaps without blocking anyone.
    GameObject* Trigger(const std::string& name, Vector2 at, Vector2 size) {
        GameObject* go = Box(name, at, size, "Default");
        go->GetComponent<BoxCollider2D>()->isTrigger = true;
        return go;
    }
    GameObject* Hero(const std::string& name, Vector2 feet) {
        GameObject* go = world.CreateGameObject(name);
        // The collider is 2 high and centred on the object, so the centre goes 1 above the feet.
        go->transform().position({feet.x, feet.y + 1.0f, 0.0f});
        go->layer(LayerMask::NameToLayer("Player"));
        go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        go->AddComponent<BoxCollider2D>()->size = {0.8f, 2.0f};
        go->AddComponent<CharacterController>();
        auto* character = go->AddComponent<Character>();
        character->characterType = CharacterType::AI;
        go->AddComponent<CharacterHorizontalMovement>();
        go->AddComponent<Health>();
        character->characterBrain = go->AddComponent<AIBrain>();
        return go;
    }
    // The pusher pushes its crate right for 2 s, then walks back left for 2 s.
    void Frame() {
        // The direction is set once per 100 frames (100 x 0.02 s = 2 s) and holds in between:
        // frame 0 gives 1, frame 100 gives -1, frame 200 gives 1 again.
        if (frame % 100 == 0) pusherWalk->SetHorizontalMove((frame / 100) % 2 == 0 ? 1.0f : -1.0f);
        ++frame;
        world.Frame(0.02);
    }
};

void BM_KitBasesFrame(benchmark::State& state) {
    BasesStage stage(true);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_KitBasesFrame)->Unit(benchmark::kMicrosecond);

// The same colliders, bodies and characters without the bases.
void BM_KitBasesBaselineFrame(benchmark::State& state) {
    BasesStage stage(false);
    for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_KitBasesBaselineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
