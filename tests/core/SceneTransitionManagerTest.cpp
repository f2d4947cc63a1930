/*
 * Drives the scene transition manager through real scene loads of its shipped prefab. The manager
 * is reached through its static instance and lives in the persistent scene, so each case loads a
 * scene, steps the world frame by frame and looks at what the animation player has running and
 * queued. The cases cover the start-up Outro and Intro with game time stopped, a second manager
 * arriving with a later scene, and a new one taking over after the first is destroyed.
 */
#include "core/SceneTransitionManager.h"

#include <gtest/gtest.h>

#include "platform/anim/ClipLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// Scenes made of the shipped transition prefab and whatever else a case adds.
class SceneTransitionManagerTest : public ::testing::Test {
protected:
    // The clip library is shared by the whole process, so the asset directory set here is cleared
    // again in TearDown and does not carry over into other tests.
    void SetUp() override {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        ClipLibrary::Shared().SetAssetDir(STICKDUO_ASSET_DIR);
    }
    void TearDown() override { ClipLibrary::Shared().SetAssetDir({}); }

    // Loads a scene named `name` holding one instance of the transition prefab.
    void LoadSceneWithTransition(const std::string& name, int index) {
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(name, index, [&](World& w, std::string&) {
            loader.BuildScene(w, nlohmann::json::parse(R"({"objects":[{"prefab":"SceneTransition"},{"name":"Stage"}]})"),
                              "scenes/" + name + ".json");
            return true;
        }, &error)) << error;
    }
    // Goes through the live instance without a null check, so call it only while a manager exists.
    GameObject* Cover() const { return manager()->transform().Find("Cover")->gameObject(); }
    SceneTransitionManager* manager() const { return SceneTransitionManager::Instance(); }

    ComponentRegistry registry;
    World world;
    // Built from registry, which must stay declared above it because members are initialised in
    // declaration order.
    SceneLoader loader{registry, STICKDUO_ASSET_DIR};
};

TEST_F(SceneTransitionManagerTest, StartPlaysOutroThenIntroInRealTime) {
    LoadSceneWithTransition("A", 0);
    SceneTransitionManager* m = manager();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->animation);
    AnimationPlayer& player = *m->animation;
    EXPECT_EQ(m->gameObject()->scene(), &world.persistentScene()) << "it survives scene loads";
    EXPECT_TRUE(player.IsPlaying("Outro"));
    EXPECT_EQ(player.queuedCount(), 1u) << "Intro waits behind it";
    EXPECT_TRUE(Cover()->activeSelf());

    Time::timeScale(0.0f);  // a paused game: the transition still plays
    const double frame = 1.0 / 60.0;
    std::vector<std::string> sequence;
    float widest = 0.0f;
    // Sixty frames of 1/60 s give the two clips one second of real time to finish.
    for (int i = 0; i < 60; ++i) {
        world.Frame(frame);
        std::string now = player.currentClip();
        // Notes a clip only when it differs from the last one noted, so sixty samples shrink to
        // the order of the clips.
        if (sequence.empty() || sequence.back() != now) sequence.push_back(now);
        // The cover ends at scale 0, so only the running maximum can show that it was fully closed
        // in between.
        widest = std::max(widest, Cover()->transform().localScale().x);
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"Outro", "Intro", ""}));
    EXPECT_NEAR(widest, 1.0f, 1e-4f) << "the cover closed over the whole screen";
    EXPECT_FALSE(Cover()->activeSelf()) << "and is switched off once the screen is clear";
    EXPECT_NEAR(Cover()->transform().localScale().x, 0.0f, 1e-4f);

    // The player is idle by now, so this Intro starts at once. The PlayOutro after it finds the
    // player busy and has to queue its Outro as well as the Intro that follows it: two entries,
    // against one at start-up.
    m->PlayIntro();
    EXPECT_TRUE(player.IsPlaying("Intro"));
    m->PlayOutro();
    EXPECT_EQ(player.queuedCount(), 2u) << "both queue behind the running Intro";
}

TEST_F(SceneTransitionManagerTest, ALaterSceneWithASecondManagerLeavesOnlyTheFirst) {
    LoadSceneWithTransition("A", 0);
    SceneTransitionManager* first = manager();
    ASSERT_NE(first, nullptr);
    Ref<SceneTransitionManager> firstRef(first);
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);  // the start-up transition is over
    // The player must be idle before the second load; otherwise the last check of this test could
    // not tell a replay from the first transition still running.
    ASSERT_FALSE(first->animation->isPlaying());

    LoadSceneWithTransition("B", 1);
    // The copy is counted only after a frame has run, when its removal has taken effect.
    world.Frame(1.0 / 60.0);
    auto all = world.FindObjectsOfType<SceneTransitionManager>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_TRUE(firstRef) << "the first one was never destroyed";
    EXPECT_EQ(manager(), first) << "the copy's removal does not clear the instance";
    EXPECT_EQ(world.FindObjectsOfType<AnimationPlayer>(true).size(), 1u) << "the copy's whole object went";
    EXPECT_NE(world.FindByPath("/Stage"), nullptr) << "the rest of the new scene loaded";
    EXPECT_FALSE(first->animation->isPlaying()) << "only the first manager's own start plays the transition";
}

TEST_F(SceneTransitionManagerTest, ANewManagerTakesOverOnceTheInstanceIsDestroyed) {
    LoadSceneWithTransition("A", 0);
    SceneTransitionManager* first = manager();
    world.Destroy(first->gameObject());
    // The instance is read after a frame, once the destruction has gone through; the next load
    // then finds no manager in its way.
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(manager(), nullptr);
    LoadSceneWithTransition("B", 1);
    ASSERT_NE(manager(), nullptr);
    EXPECT_TRUE(manager()->animation->IsPlaying("Outro"));
}

}  // namespace
