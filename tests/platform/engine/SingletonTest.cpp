#include "platform/engine/Singleton.h"

#include <gtest/gtest.h>

#include "platform/engine/WorldHook.h"

using namespace Engine;

namespace {

struct Panel : Component {
    using Singleton = SceneSingleton<Panel>;
    static Panel* Instance() { return Singleton::Instance(); }
    void Awake() override { Singleton::Claim(this); }
};

struct Culler : Component {
    static Culler* Instance() { return SceneSingleton<Culler, SingletonFind::IncludeInactive>::Instance(); }
};

struct Mixer : Component {
    using Singleton = PersistentSingleton<Mixer>;
    static constexpr const char* kInstanceObjectName = "Mixer";
    static Mixer* Instance() { return Singleton::Instance(); }
    bool ready = false;
    int awakes = 0;
    void BecomeInstance() { ready = true; }
    void Awake() override {
        ++awakes;
        Singleton::Claim(this);
    }
};

struct Analytics : Component {
    using Singleton = PersistentSingleton<Analytics, SingletonMake::Never>;
    static Analytics* Instance() { return Singleton::Instance(); }
    void Awake() override { Singleton::Claim(this); }
};

// A scene singleton is the one placed in the current world: the first to wake keeps the
// place, the next one is found once it is gone, and another world never sees it.
TEST(SceneSingleton, IsTheLiveOnePlacedInTheCurrentWorld) {
    World first;
    EXPECT_EQ(Panel::Instance(), nullptr) << "never made on demand";
    Panel* a = first.CreateGameObject("A")->AddComponent<Panel>();
    Panel* b = first.CreateGameObject("B")->AddComponent<Panel>();
    first.Commit();
    EXPECT_EQ(Panel::Instance(), a);
    {
        World second;
        EXPECT_EQ(Panel::Instance(), nullptr) << "the first world's panel is not this world's";
    }
    EXPECT_EQ(Panel::Instance(), a);
    first.Destroy(a->gameObject());
    first.Commit();
    EXPECT_EQ(Panel::Instance(), b) << "the next one takes the place";

    // Only the inactive-finding kind sees one under a hidden parent.
    GameObject* hidden = first.CreateGameObject("Hidden");
    hidden->SetActive(false);
    first.CreateGameObject("Panel", &hidden->transform())->AddComponent<Panel>();
    Culler* culler = first.CreateGameObject("Culler", &hidden->transform())->AddComponent<Culler>();
    first.Commit();
    EXPECT_EQ(Culler::Instance(), culler);
    first.Destroy(b);
    first.Commit();
    EXPECT_EQ(Panel::Instance(), nullptr);
}

// A persistent singleton is made on first use, usable before it joins the frame, kept
// across loads; a copy placed later removes itself; a new world makes its own.
TEST(PersistentSingleton, IsMadeOnceAWorldAndCopiesRemoveThemselves) {
    Mixer* made = nullptr;
    {
        World world;
        made = Mixer::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->ready) << "usable at once";
        EXPECT_EQ(Mixer::Instance(), made);
        EXPECT_EQ(made->gameObject()->scene(), &world.persistentScene());
        Ref<GameObject> copy(world.CreateGameObject("Copy"));
        copy->AddComponent<Mixer>();
        world.Commit();
        EXPECT_EQ(made->awakes, 1);
        EXPECT_FALSE(copy) << "a second one removes its object";
        EXPECT_EQ(Mixer::Instance(), made);
        EXPECT_TRUE(world.LoadSceneNow("Next", 1, [](World&, std::string&) { return true; }));
        EXPECT_EQ(Mixer::Instance(), made) << "kept across loads";
        {
            World other;
            Mixer* own = Mixer::Singleton::Existing();
            EXPECT_EQ(own, nullptr);
            own = Mixer::Instance();
            EXPECT_NE(own, made);
            EXPECT_EQ(Mixer::Instance(), own);
        }
        EXPECT_EQ(Mixer::Instance(), made);
    }
    EXPECT_EQ(Mixer::Instance(), nullptr) << "no world";

    World world;
    EXPECT_EQ(Analytics::Instance(), nullptr) << "SingletonMake::Never: only one a scene placed";
    Analytics* placed = world.CreateGameObject("Services")->AddComponent<Analytics>();
    world.Commit();
    EXPECT_EQ(Analytics::Instance(), placed);
    EXPECT_TRUE(Analytics::Singleton::IsTheInstance(placed));
}

// A hook's default is the process-wide wiring; a world's override goes with the world.
TEST(WorldHook, AWorldsOverrideEndsWithItsWorld) {
    static WorldHook<int()> hook{[] { return 1; }};
    EXPECT_EQ(hook(), 1);
    {
        World world;
        EXPECT_EQ(hook(), 1);
        hook.Override([] { return 2; });
        EXPECT_EQ(hook(), 2);
        {
            World inner;
            EXPECT_EQ(hook(), 1) << "another world has its own";
        }
        hook.Override(nullptr);
        EXPECT_FALSE(hook) << "an empty override runs nothing";
    }
    EXPECT_EQ(hook(), 1);
    World fresh;
    EXPECT_EQ(hook(), 1);
}

}  // namespace
