// The player's vibration switch: its stored key, and the buzz on a character's death.
#include "level/VibrationSetting.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Vibration.h"
#include "platform/kit/character/Character.h"
#include "platform/kit/character/Health.h"
#include "platform/store/PreferenceStore.h"

using namespace Engine;

namespace {

// A fresh store.
struct VibrationStage {
    // Constructed before the constructor's body and destroyed after the destructor's, so the store
    // is wiped while the world still stands.
    World world;
    // The store is shared by the whole process. Without this wipe a switch left by an earlier test
    // would decide what the next setting reads.
    VibrationStage() { PreferenceStore::Shared().DeleteAll(); }
    ~VibrationStage() {
        PreferenceStore::Shared().DeleteAll();
    }
    // The caller must commit the world before it kills the victim.
    Health* Victim() {
        GameObject* go = world.CreateGameObject("Victim");
        go->AddComponent<Character>();
        return go->AddComponent<Health>();
    }
};

}  // namespace

// A missing key means on, and so does 1. Other numbers mean off, so 2 and -1 do not count as true.
TEST(VibrationSetting, ReadsTheStoredSwitchWhenCreated) {
    struct Case {
        std::optional<int> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    // The stage is rebuilt for each case because the setting reads its key just once, when it is
    // made.
    for (const Case& c : cases) {
        VibrationStage s;
        // Must come before Instance(), which creates the setting here as nobody has placed one.
        if (c.stored) PreferenceStore::Shared().SetInt("VibrationEnable", *c.stored);
        VibrationSetting* v = VibrationSetting::Instance();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->vibrationOn(), c.on) << (c.stored ? *c.stored : 99);
        // The counter runs on across stages, so the test compares the difference and not the
        // total.
        const int before = Vibration::requestCount();
        v->Play();
        EXPECT_EQ(Vibration::requestCount() - before, c.on ? 1 : 0);
    }
}

TEST(VibrationSetting, TheSwitchIsStoredAsOneOrZero) {
    VibrationStage s;
    VibrationSetting* v = VibrationSetting::Instance();
    v->VibrationOn(false);
    // The fallback 99 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PreferenceStore::Shared().GetInt("VibrationEnable", 99), 0);
    EXPECT_FALSE(v->vibrationOn());
    v->VibrationOn(true);
    EXPECT_EQ(PreferenceStore::Shared().GetInt("VibrationEnable", 99), 1);
}

TEST(VibrationSetting, ADeathBuzzesOnceWhenOnAndNotWhenOff) {
    VibrationStage s;
    VibrationSetting* v = VibrationSetting::Instance();
    Health* first = s.Victim();
    Health* second = s.Victim();
    s.world.Commit();

    int before = Vibration::requestCount();
    first->Kill();
    first->Kill();  // already dead: no second buzz
    EXPECT_EQ(Vibration::requestCount() - before, 1);
    EXPECT_EQ(Vibration::lastRequest().durationMs, v->vibrateMilliseconds);

    v->VibrationOn(false);
    before = Vibration::requestCount();
    // A fresh victim is needed: the first is already dead and would stay silent even with the
    // switch on.
    second->Kill();
    EXPECT_EQ(Vibration::requestCount(), before);
}

TEST(VibrationSetting, OneForTheRunKeptAcrossLoads) {
    VibrationStage s;
    PreferenceStore::Shared().SetInt("VibrationEnable", 0);
    GameObject* placed = s.world.CreateGameObject("Settings");
    auto* first = placed->AddComponent<VibrationSetting>();
    s.world.Commit();
    EXPECT_EQ(VibrationSetting::Instance(), first);
    EXPECT_FALSE(first->vibrationOn());
    EXPECT_EQ(first->gameObject()->scene(), &s.world.persistentScene());

    // A second scene holding one: it removes itself, the first stays the setting.
    PreferenceStore::Shared().SetInt("VibrationEnable", 1);
    // Held by Ref, which turns false once the object is gone; a raw pointer could not be asked
    // that.
    Ref<GameObject> duplicate(s.world.CreateGameObject("More Settings"));
    duplicate->AddComponent<VibrationSetting>();
    s.world.Commit();
    s.world.Commit();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(VibrationSetting::Instance(), first);
    // The store says 1 by now, so a setting that read it again would be on.
    EXPECT_FALSE(first->vibrationOn()) << "read once, when created";

    // Gone: the kill hook no longer buzzes.
    s.world.Destroy(placed);
    s.world.Commit();
    Health* victim = s.Victim();
    s.world.Commit();
    const int before = Vibration::requestCount();
    victim->Kill();
    EXPECT_EQ(Vibration::requestCount(), before);
}
