// Dressing a stickman: the skin variant follows its order, the model goes back to its
// setup pose.
#include "level/StickmanSkin.h"

#include <gtest/gtest.h>

#include "StickmanStage.h"
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/kit/feedback/FeedbackPlayer.h"

using namespace StickmanTest;

namespace {

struct SkinStage : StickmanStage {
    Stick hero;
    SkeletonAnimation* model = nullptr;
    StickmanSkin* skin = nullptr;
    FeedbackPlayer* feedback = nullptr;

    // The skin component is added after the swap and the model it looks for, so both are there
    // whenever it searches. The two frames at the end let the components start before a test calls
    // SetSkin.
    explicit SkinStage(int order) {
        hero = Stickman("Hero", {0.0f, 0.0f}, CharacterType::AI, order);
        model = hero.model->AddComponent<SkeletonAnimation>();
        model->animationName = "walk";
        skin = hero.object->AddComponent<StickmanSkin>();  // finds its swap and model itself
        feedback = world.CreateGameObject("SkinFeedback")->AddComponent<FeedbackPlayer>();
        Feedback punch;
        punch.kind = FeedbackKind::ScalePunch;
        punch.target = hero.model;
        // Half a second is far longer than the gap between SetSkin and the isPlaying check, which
        // has no frame in it, so a started punch can't have ended by then.
        punch.duration = 0.5f;
        feedback->feedbacks = {punch};
        skin->changeSkinFeedback = feedback;
        Frames(2);
    }
};

}  // namespace

TEST(StickmanSkin, TheSkinNameIsTheCostumeAndTheOrderPlusOne) {
    struct Case {
        int order, skinId;
        bool playFeedback;
        const char* expected;
    } cases[] = {
        {0, 0, false, "0_1"},
        {1, 0, false, "0_2"},
        {1, 7, true, "7_2"},
        {0, 27, true, "27_1"},
    };
    for (const Case& c : cases) {
        // A new stage for each case, so neither a punch still playing nor a skin from the case
        // before can affect the result.
        SkinStage s(c.order);
        s.skin->SetSkin(c.skinId, c.playFeedback);
        ASSERT_NE(s.model->skeleton(), nullptr);
        EXPECT_EQ(s.model->skeleton()->skinName(), c.expected);
        EXPECT_EQ(s.model->initialSkinName, c.expected) << "kept when the model is rebuilt";
        EXPECT_EQ(s.feedback->isPlaying(), c.playFeedback) << c.expected;
    }
}

TEST(StickmanSkin, SetSkinPutsTheModelBackIntoItsSetupPose) {
    SkinStage s(0);
    s.Frames(10);  // walking moves the bones
    Bone* hip = s.model->skeleton()->FindBone("hip");
    ASSERT_NE(hip, nullptr);
    // The pose is pushed well away from setup by hand, so the test doesn't depend on where the
    // walk happens to have the hip. No frame may run after SetSkin, or the walk would move the
    // bone again before it is compared.
    hip->pose.y += 0.5f;
    hip->pose.rotation += 30.0f;
    s.skin->SetSkin(3, false);
    EXPECT_FLOAT_EQ(hip->pose.y, hip->data().setup.y);
    EXPECT_FLOAT_EQ(hip->pose.rotation, hip->data().setup.rotation);
}

TEST(StickmanSkin, AnUnknownCostumeKeepsTheSkinItWears) {
    SkinStage s(1);
    s.skin->SetSkin(5, false);
    // 999 stands for a costume the skeleton lacks. Both the worn skin and initialSkinName must
    // stay at "5_2"; were the name alone changed to "999_2", a rebuilt model would ask for a skin
    // that isn't there.
    s.skin->SetSkin(999, false);
    EXPECT_EQ(s.model->skeleton()->skinName(), "5_2");
    EXPECT_EQ(s.model->initialSkinName, "5_2");
}
