// Feedbacks play after their delay (in game time, or real time when asked), punches and
// tints come back to rest without undoing what others did meanwhile, and level data
// describes them strictly.
#include "platform/kit/feedback/FeedbackPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/kit/managers/KitLevelStage.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

using namespace Engine;

namespace {

// Runs a FeedbackPlayer on a simulated level stage and reads its effects at chosen moments. The
// fixture puts the player on one object and the model it punches or tints on another. Its tests
// fill the player's list, call PlayFeedbacks, then alternate stage.Run with checks of scale,
// colour, sound or particle counts, so the run times add up from the moment of playing. The last
// test does without the fixture: it builds scenes from JSON text and compares the loaded fields,
// or the error message, with what is expected.
class FeedbackPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clip's 0.1 s length matters to the timelines below: a pop started at 0.5 s is over
        // at 0.6 s.
        stage.Clip("pop", 0.1f);
        owner = stage.world->CreateGameObject("Owner");
        // Away from the origin, so that playing at the owner's position can be told from playing
        // at zero.
        owner->transform().position({2, 3, 0});
        player = owner->AddComponent<FeedbackPlayer>();
        model = stage.world->CreateGameObject("Model");
        stage.world->Commit();
    }
    Feedback Sound(float delay) {
        Feedback f;
        f.kind = FeedbackKind::Sound;
        f.clip = "pop";
        f.delay = delay;
        return f;
    }
    Feedback Punch(float delay, float duration = 0.3f) {
        Feedback f;
        f.kind = FeedbackKind::ScalePunch;
        f.target = model;
        f.amount = {0.5f, 0.5f};
        f.delay = delay;
        f.duration = duration;
        return f;
    }
    int EffectsPlaying() { return stage.sound.ActiveEffects(); }
    // Compares x and y only, within 1e-4, because a swing that has ended may leave rounding
    // behind. The default rest is the scale the model starts with.
    bool AtRest(Vector3 rest = Vector3::One()) {
        Vector3 s = model->transform().localScale();
        return std::fabs(s.x - rest.x) < 1e-4f && std::fabs(s.y - rest.y) < 1e-4f;
    }

    KitLevelTest::Stage stage;
    // Plain pointers to what the stage's world created; the fixture never deletes them. GoogleTest
    // builds a new fixture for each test, so no scale, colour or list carries over.
    GameObject* owner = nullptr;
    GameObject* model = nullptr;
    FeedbackPlayer* player = nullptr;
};

TEST_F(FeedbackPlayerTest, EachFeedbackPlaysAfterItsOwnDelay) {
    // Timeline: first pop 0 to 0.1 s, punch 0.25 to 0.55 s, second pop 0.5 to 0.6 s. The checks
    // fall at 0, 0.2, 0.3, 0.55 and 0.75 s.
    player->feedbacks = {Sound(0.0f), Sound(0.5f), Punch(0.25f)};
    player->PlayFeedbacks();
    EXPECT_EQ(EffectsPlaying(), 1) << "delay 0 plays inside PlayFeedbacks";
    EXPECT_TRUE(player->isPlaying());
    stage.Run(0.2f);
    EXPECT_TRUE(AtRest()) << "the punch waits for its delay";
    stage.Run(0.1f);
    EXPECT_GT(model->transform().localScale().x, 1.3f) << "at the first swing's peak";
    EXPECT_EQ(EffectsPlaying(), 0) << "the first pop is over, the second not started";
    stage.Run(0.25f);
    EXPECT_EQ(EffectsPlaying(), 1) << "the delayed sound after 0.5 s";
    EXPECT_TRUE(player->isPlaying());
    stage.Run(0.2f);
    EXPECT_FALSE(player->isPlaying()) << "the punch ended at 0.55 s and the sound at 0.6 s";
    EXPECT_TRUE(AtRest());
}

TEST_F(FeedbackPlayerTest, DelaysFollowGameTimeUnlessTheyIgnoreIt) {
    // Both passes share one player and model, so the first has to end at rest and with the time
    // scale back at 1 before the second starts.
    for (bool realTime : {false, true}) {
        player->ignoreTimeScale = realTime;
        player->feedbacks = {Punch(0.1f, 0.4f)};
        Time::timeScale(0.0f);  // a pause menu
        player->PlayFeedbacks();
        stage.Run(0.15f);
        // At 0.15 s a real-time punch is 0.05 s past its delay and swinging, while one on game
        // time has not moved because no game time has passed.
        EXPECT_EQ(!AtRest(), realTime) << "real time: " << realTime;
        stage.Run(0.5f);
        // After 0.65 s the real-time punch is done (0.1 + 0.4 = 0.5 s). The other is still
        // waiting, and waiting counts as playing.
        EXPECT_EQ(player->isPlaying(), !realTime) << "real time: " << realTime;
        Time::timeScale(1.0f);
        // With game time flowing again, 0.6 s covers the whole 0.5 s that the waiting punch still
        // needs.
        stage.Run(0.6f);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_TRUE(AtRest());
    }
}

TEST_F(FeedbackPlayerTest, PunchesKeepWhatOthersDoToTheScaleAndNeverRatchet) {
    player->feedbacks = {Punch(0.0f, 0.4f)};
    // A rest scale other than 1 shows that the punch returns to the model's own scale and not to a
    // fixed one.
    model->transform().localScale({2, 2, 1});
    player->PlayFeedbacks();
    stage.Run(0.05f);
    // The character turns round mid-punch by mirroring its model.
    Vector3 s = model->transform().localScale();
    // Flips the sign of the scale as it is mid-swing. A punch that wrote back a scale saved at its
    // start would end at x = +2 and undo the turn.
    model->transform().localScale({-s.x, s.y, s.z});
    stage.Run(0.1f);
    player->PlayFeedbacks();  // again while the first runs
    stage.Run(0.1f);
    player->PlayFeedbacks();
    // The plays began at 0, 0.15 and 0.25 s, so the last ends at 0.65 s and this run reaches 0.85
    // s. Had a replay taken the swollen scale as its rest, the model would end larger than 2.
    stage.Run(0.6f);
    const Vector3 rest = model->transform().localScale();
    EXPECT_NEAR(rest.x, -2.0f, 1e-4f);
    EXPECT_NEAR(rest.y, 2.0f, 1e-4f);

    player->PlayFeedbacks();
    stage.Run(0.05f);
    player->StopFeedbacks();  // stopped mid-swing: back to rest at once
    EXPECT_NEAR(model->transform().localScale().x, -2.0f, 1e-4f);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(FeedbackPlayerTest, StopDropsWaitingFeedbacks) {
    player->feedbacks = {Sound(0.3f), Punch(0.3f)};
    player->PlayFeedbacks();
    stage.Run(0.1f);
    player->StopFeedbacks();
    stage.Run(0.5f);
    EXPECT_EQ(EffectsPlaying(), 0);
    EXPECT_TRUE(AtRest());

    owner->SetActive(false);  // an inactive player plays nothing
    // A sound with no delay would start inside PlayFeedbacks, so the count can be checked straight
    // after the call without running a frame.
    player->feedbacks = {Sound(0.0f)};
    player->PlayFeedbacks();
    EXPECT_EQ(EffectsPlaying(), 0);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(FeedbackPlayerTest, FlashesTheScreenOrOneSpriteAndComesBack) {
    // No target is set, which makes the flash cover the screen; the same feedback with a target
    // tints that object's sprite further down.
    Feedback screen;
    screen.kind = FeedbackKind::Flash;
    screen.color = {1, 1, 1, 0.8f};
    screen.duration = 0.2f;
    player->feedbacks = {screen};
    player->PlayFeedbacks();
    stage.Frame();
    GameObject* flash = stage.world->Find("FeedbackFlash");
    ASSERT_NE(flash, nullptr);
    auto* image = flash->GetComponentInChildren<UIImage>();
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->color.a, 0.5f);
    EXPECT_FALSE(image->raycastTarget) << "a flash never swallows a tap";
    stage.Run(0.3f);
    EXPECT_EQ(stage.world->Find("FeedbackFlash"), nullptr) << "removed when over";

    auto* sprite = model->AddComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1.0f};
    stage.world->Commit();
    Feedback tint = screen;
    tint.target = model;
    tint.color = {1, 0, 0, 1};
    player->feedbacks = {tint};
    player->PlayFeedbacks();
    // The full tint is there as soon as PlayFeedbacks returns, before any frame runs.
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 1}));
    // Halfway through the 0.2 s flash the sprite is still partly red. A replay that took this
    // colour as the one to return to would leave red above 0.2 and blue below 0.6.
    stage.Run(0.1f);
    player->PlayFeedbacks();  // a second hit before the first faded
    stage.Run(0.3f);
    EXPECT_NEAR(sprite->color.r, 0.2f, 1e-4f) << "back to its own colour, not to the first flash's";
    EXPECT_NEAR(sprite->color.b, 0.6f, 1e-4f);
}

TEST_F(FeedbackPlayerTest, ParticlesMoveToThePlayPositionAndStartOver) {
    GameObject* dust = stage.world->CreateGameObject("Dust");
    auto* ps = dust->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    // No steady emission, so the particle count comes from the burst alone: 12 for each play.
    ps->rateOverTime = 0.0f;
    ps->bursts.push_back({});
    ps->bursts.back().count = 12;
    stage.world->Commit();
    Feedback f;
    f.kind = FeedbackKind::Particles;
    f.particles = ps;
    player->feedbacks = {f};
    player->PlayFeedbacks({4, -1, 0});
    EXPECT_EQ(dust->transform().position(), (Vector3{4, -1, 0}));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12) << "the burst at time 0";
    stage.Run(0.5f);
    player->PlayFeedbacks();  // at the player's own position, and from the start again
    EXPECT_EQ(dust->transform().position(), (Vector3{2, 3, 0}));
    // 12 + 12: starting over fires the burst again but keeps the particles still alive from the
    // first play.
    EXPECT_EQ(ps->particleCount(), 24);
}

TEST(FeedbackPlayerData, ReadsFeedbacksStrictlyFromSceneData) {
    KitLevelTest::Stage stage;
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    SceneLoader loader(registry, std::filesystem::path(STICKDUO_TEST_FIXTURES) / "loader");
    // Puts the given feedback list on Hero in a small scene and loads it, returning the error
    // text, or an empty string on success. Dust is there so that "/Dust" has a ParticleSystem to
    // resolve to.
    auto build = [&](const std::string& feedbacks) {
        const std::string text = R"({"objects": [
            {"name": "Dust", "components": [{"ParticleSystem": {"playOnAwake": false}}]},
            {"name": "Hero", "components": [{"FeedbackPlayer": {"feedbacks": )" + feedbacks + R"(}}]}]})";
        std::string error;
        stage.world->LoadSceneNow("Data", -1, [&](World& w, std::string& err) {
            try {
                // The last two arguments make nlohmann::json throw on malformed text and accept
                // comments. Only a DataError is turned into the returned message; a syntax error
                // in the text would escape as a different exception.
                loader.BuildScene(w, nlohmann::json::parse(text, nullptr, true, true), "scenes/Data.json");
                return true;
            } catch (const DataError& e) {
                err = e.what();
                return false;
            }
        }, &error);
        return error;
    };
    ASSERT_EQ(build(R"([{"kind": "Sound", "clip": "jump", "volume": 0.5, "delay": 0.1},
                        {"kind": "Particles", "particles": "/Dust", "moveToPosition": false},
                        {"kind": "ScalePunch", "target": "/Hero", "amount": [0.3, -0.2], "duration": 0.25}])"),
              "");
    auto* player = stage.world->Find("Hero")->GetComponent<FeedbackPlayer>();
    ASSERT_EQ(player->feedbacks.size(), 3u);
    EXPECT_EQ(player->feedbacks[0].clip, "jump");
    EXPECT_FLOAT_EQ(player->feedbacks[0].volume, 0.5f);
    // The data gives only an object path; the loader turns it into that object's ParticleSystem,
    // while the punch's target below stays the object itself.
    EXPECT_EQ(player->feedbacks[1].particles.Get(), stage.world->Find("Dust")->GetComponent<ParticleSystem>());
    EXPECT_FALSE(player->feedbacks[1].moveToPosition);
    EXPECT_EQ(player->feedbacks[2].target.Get(), stage.world->Find("Hero"));
    EXPECT_EQ(player->feedbacks[2].amount, (Vector2{0.3f, -0.2f}));

    struct Bad {
        const char* feedbacks;
        const char* message;
    };
    // One mistake per row: a misspelt key, no kind, an unknown kind, a missing clip, a wrong value
    // type, a path to nothing, and an object where a list belongs. The second string only has to
    // appear somewhere in the error.
    const Bad bad[] = {
        {R"([{"kind": "Sound", "clip": "a", "volum": 1}])", "feedbacks[0].volum"},
        {R"([{"clip": "a"}])", "needs a \"kind\""},
        {R"([{"kind": "Boom"}])", "unknown value \"Boom\""},
        {R"([{"kind": "Sound"}])", "needs a clip"},
        {R"([{"kind": "Flash", "duration": "long"}])", "feedbacks[0].duration"},
        {R"([{"kind": "Particles", "particles": "/Nowhere"}])", "no object at \"/Nowhere\""},
        {R"({"kind": "Sound"})", "expected a list"},
    };
    for (const Bad& b : bad) {
        std::string error = build(b.feedbacks);
        EXPECT_NE(error.find(b.message), std::string::npos) << b.feedbacks << " -> " << error;
        EXPECT_NE(error.find("Hero"), std::string::npos) << "names the object: " << error;
    }
}

}  // namespace
