// The Animator at run time: conditions, triggers, exit times, Any State, playing at a
// point of a state, clocks and speeds, what it plays on a skeleton and through an
// animation player, and the shipped stickman controller.
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/anim/skeleton/SkeletonTestRig.h"
#include "platform/anim/skeleton/TrackEntry.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// This label ends up in the Animator's log messages, so the tests that look for "Animator on /Root
// (anim/controllers/Test.json)" break if it changes.
constexpr const char* kLabel = "anim/controllers/Test.json";

// A syntax error in a test's JSON text makes parse throw, so the test fails here rather than
// running with half a controller.
std::shared_ptr<const AnimatorController> Controller(const std::string& text) {
    return AnimatorController::FromJson(nlohmann::json::parse(text), kLabel, "Test");
}

// Root (Animator) > Model (SkeletonAnimation on the test rig), Icon (moved by clips).
class AnimatorTest : public ::testing::Test {
protected:
    // The rig is registered under the name that AddModel gives its component. Icon has to be a
    // child of Root, since the clips name it by the path "Icon" from the object that holds the
    // Animator.
    void SetUp() override {
        SkeletonLibrary::Default().Add("animator-test-rig", SkeletonTest::Rig());
        root = world.CreateGameObject("Root");
        icon = world.CreateGameObject("Icon", &root->transform());
        animator = root->AddComponent<Animator>();
    }
    // The time scale and the clip library outlive the fixture, so a value or clip left here would
    // leak into the next test.
    void TearDown() override {
        Time::timeScale(1.0f);
        ClipLibrary::Shared().Clear();
    }
    // May be called again within a test: the new controller replaces the old one on the same
    // Animator, starting in its first state with default parameters. Models and clips are added
    // before this call, so that they exist when the controller is set and the world commits.
    void Run(const std::string& text) {
        animator->runtimeController(Controller(text));
        world.Commit();
    }
    SkeletonAnimation* AddModel() {
        auto* model = world.CreateGameObject("Model", &root->transform())->AddComponent<SkeletonAnimation>();
        // Must match the key that SetUp registered.
        model->skeletonData = "animator-test-rig";
        model->initialSkinName = "";
        model->animationName = "";
        return model;
    }
    // A clip of `length` seconds moving Icon's local x from 0 to 10, known to the clip library.
    void AddSlide(const std::string& name, float length, WrapMode wrap = WrapMode::Once) {
        auto clip = std::make_shared<AnimationClip>(name, length, wrap);
        // The line is straight, so x reads as a clock: x = 10 * time / length. In a 2 s clip, 2.5
        // means 0.5 s.
        clip->AddCurve("Icon", "localPosition.x",
                       AnimationCurve({{0.0f, 0.0f}, {length, 10.0f}}, CurveInterpolation::Linear));
        ClipLibrary::Shared().Add(clip);
    }
    float IconX() const { return icon->transform().localPosition().x; }

    World world;
    GameObject* root = nullptr;
    GameObject* icon = nullptr;
    Animator* animator = nullptr;
};

// Each row gets a fresh controller with one conditional transition from A to B, writes P once and
// advances once. With no exit time on the transition, the condition alone decides.
TEST_F(AnimatorTest, EachConditionKindTakesItsTransitionExactlyWhenItHolds) {
    struct Case {
        const char* parameter;  // declaration
        const char* condition;
        std::function<void(Animator&)> write;
        bool taken;
    };
    const char* flag = R"({"name":"P","type":"Bool"})";
    const char* number = R"({"name":"P","type":"Float"})";
    const char* count = R"({"name":"P","type":"Int"})";
    const char* trigger = R"({"name":"P","type":"Trigger"})";
    // These build the write for a row. The inner lambda copies v, because it runs long after the
    // outer call has returned.
    auto setBool = [](bool v) { return [v](Animator& a) { a.SetBool("P", v); }; };
    auto setFloat = [](float v) { return [v](Animator& a) { a.SetFloat("P", v); }; };
    auto setInt = [](int v) { return [v](Animator& a) { a.SetInteger("P", v); }; };
    // The rows pair a value that passes with one that just fails. Greater and Less are strict:
    // 0.51 passes "Greater 0.5" and 0.5 does not. A Bool condition without a mode behaves like
    // "True", and a trigger that is set and then reset counts as not set.
    const Case cases[] = {
        {flag, R"({"parameter":"P","mode":"True"})", setBool(true), true},
        {flag, R"({"parameter":"P","mode":"True"})", setBool(false), false},
        {flag, R"({"parameter":"P"})", setBool(true), true},
        {flag, R"({"parameter":"P","mode":"False"})", setBool(false), true},
        {flag, R"({"parameter":"P","mode":"False"})", setBool(true), false},
        {number, R"({"parameter":"P","mode":"Greater","threshold":0.5})", setFloat(0.51f), true},
        {number, R"({"parameter":"P","mode":"Greater","threshold":0.5})", setFloat(0.5f), false},
        {number, R"({"parameter":"P","mode":"Less","threshold":-0.5})", setFloat(-0.6f), true},
        {number, R"({"parameter":"P","mode":"Less","threshold":-0.5})", setFloat(-0.5f), false},
        {count, R"({"parameter":"P","mode":"Equals","threshold":3})", setInt(3), true},
        {count, R"({"parameter":"P","mode":"Equals","threshold":3})", setInt(4), false},
        {count, R"({"parameter":"P","mode":"NotEqual","threshold":3})", setInt(2), true},
        {count, R"({"parameter":"P","mode":"NotEqual","threshold":3})", setInt(3), false},
        {count, R"({"parameter":"P","mode":"Greater","threshold":3})", setInt(4), true},
        {count, R"({"parameter":"P","mode":"Greater","threshold":3})", setInt(3), false},
        {count, R"({"parameter":"P","mode":"Less","threshold":3})", setInt(2), true},
        {count, R"({"parameter":"P","mode":"Less","threshold":3})", setInt(3), false},
        {trigger, R"({"parameter":"P"})", [](Animator& a) { a.SetTrigger("P"); }, true},
        {trigger, R"({"parameter":"P"})", [](Animator& a) { a.SetTrigger("P"); a.ResetTrigger("P"); }, false},
    };
    for (const Case& c : cases) {
        Run(std::string(R"({"parameters":[)") + c.parameter + R"(],"states":[
              {"name":"A","transitions":[{"to":"B","conditions":[)" + c.condition + R"(]}]},
              {"name":"B"}]})");
        // Some conditions already hold at the default value, such as "False" on a Bool or "Less 3"
        // on an Int at 0. The state is still A here because transitions are taken when the
        // Animator advances, not when the controller is set.
        ASSERT_EQ(animator->currentStateName(), "A");
        c.write(*animator);
        animator->Advance(0.01f);
        EXPECT_EQ(animator->currentStateName(), c.taken ? "B" : "A") << c.parameter << " " << c.condition;
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnlyByTheTransitionTakenWithIt) {
    // The way to B needs both Go and Ready, while the way back needs Go alone. Spare appears in no
    // condition and serves as the control.
    Run(R"({"parameters":[{"name":"Go","type":"Trigger"},{"name":"Ready","type":"Bool"},{"name":"Spare","type":"Trigger"}],
            "states":[{"name":"A","transitions":[{"to":"B","conditions":[{"parameter":"Go"},{"parameter":"Ready"}]}]},
                      {"name":"B","transitions":[{"to":"A","conditions":[{"parameter":"Go"}]}]}]})");
    animator->SetTrigger("Go");
    animator->SetTrigger("Spare");
    animator->Advance(0.01f);
    EXPECT_EQ(animator->currentStateName(), "A") << "Ready is false";
    // GetBool also reads triggers, which lets the test look at one without consuming it.
    EXPECT_TRUE(animator->GetBool("Go")) << "a trigger stays set while its transition is not taken";

    animator->SetBool("Ready", true);
    animator->Advance(0.01f);
    EXPECT_EQ(animator->currentStateName(), "B");
    EXPECT_FALSE(animator->GetBool("Go")) << "consumed by the transition";
    EXPECT_TRUE(animator->GetBool("Spare")) << "a trigger no transition read stays set";
    // B's way back waits for Go alone, so if the trigger had survived the last step, this one
    // would return to A.
    animator->Advance(0.01f);
    EXPECT_EQ(animator->currentStateName(), "B") << "one SetTrigger fires one transition, not B's way back too";
}

// An exit time counts as reached when the step passes over it or ends in the part of the loop
// after it. A state that does not loop stays past its exit time for good. Each case plays its
// steps in a row on one controller, so the times add up.
TEST_F(AnimatorTest, ExitTimesAreReachedOnceOrInEachLoop) {
    // States that play nothing last 1 s, so seconds are normalised time here.
    struct Step {
        float seconds;
        bool flag;
        const char* expected;
    };
    struct Case {
        const char* name;
        bool loop;
        float exitTime;
        // Adds the Flag condition to the transition. Without it the flag in the steps has no
        // effect.
        bool withCondition;
        std::vector<Step> steps;
    };
    // The window case has its exit at 0.9 and runs to 0.95, 1.2, 1.8 and 1.95 s. At 0.95 the flag
    // is off; 1.2 and 1.8 are 0.2 and 0.8 into the second loop, before the exit; 1.95 is inside
    // the window again, so B follows. By contrast, the step from 0.5 to 1.1 s ends early in a loop
    // but passes 0.9 on its way, which is enough.
    const Case cases[] = {
        {"exit time alone", true, 0.75f, false, {{0.5f, false, "A"}, {0.2f, false, "A"}, {0.1f, false, "B"}}},
        {"a step over the exit point", true, 0.9f, false, {{0.5f, false, "A"}, {0.6f, false, "B"}}},
        {"a loop's window closes at its end", true, 0.9f, true,
         {{0.95f, false, "A"}, {0.25f, true, "A"}, {0.6f, true, "A"}, {0.15f, true, "B"}}},
        {"exit time past one loop", true, 2.0f, false, {{1.0f, false, "A"}, {0.95f, false, "A"}, {0.1f, false, "B"}}},
        {"no loop: reached for good", false, 0.9f, true, {{0.95f, false, "A"}, {0.5f, true, "B"}}},
    };
    for (const Case& c : cases) {
        // The exit time is the transition's sole requirement unless the condition is appended. The
        // loop flag is written out in both cases, so the default plays no part.
        Run(std::string(R"({"parameters":[{"name":"Flag","type":"Bool"}],"states":[{"name":"A","loop":)") +
            (c.loop ? "true" : "false") + R"(,"transitions":[{"to":"B","exitTime":)" + std::to_string(c.exitTime) +
            (c.withCondition ? R"(,"conditions":[{"parameter":"Flag"}])" : "") + R"(}]},{"name":"B"}]})");
        // Running total for the failure message; the Animator keeps its own clock.
        float t = 0.0f;
        for (const Step& s : c.steps) {
            // The flag is written before the step, because the transition is judged during Advance
            // with the values it finds there.
            animator->SetBool("Flag", s.flag);
            animator->Advance(s.seconds);
            t += s.seconds;
            EXPECT_EQ(animator->currentStateName(), s.expected) << c.name << ", at " << t << " s";
        }
    }
}

TEST_F(AnimatorTest, AnyStateComesFirstAndRestartsTheStatePlayingOnlyWhenAllowed) {
    // Dead is listed before Hurt and may not restart itself, while Hurt may. B and Dead have no
    // transitions of their own, so the Any State list is the one way out of them.
    Run(R"({"parameters":[{"name":"Dead","type":"Bool"},{"name":"Go","type":"Bool"},{"name":"Hit","type":"Trigger"}],
            "states":[{"name":"A","transitions":[{"to":"B","conditions":[{"parameter":"Go"}]}]},
                      {"name":"B"}, {"name":"Dead"}, {"name":"Hurt"}],
            "anyState":[{"to":"Dead","conditions":[{"parameter":"Dead"}]},
                        {"to":"Hurt","conditions":[{"parameter":"Hit"}],"canTransitionToSelf":true}]})");
    animator->SetBool("Go", true);
    animator->SetBool("Dead", true);
    animator->SetTrigger("Hit");
    // Three transitions hold in this step: Dead and Hurt from Any State, and A's own way to B. The
    // order of the lists decides between them.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Dead") << "Any State before the state's own, the first listed first";
    EXPECT_TRUE(animator->GetBool("Hit")) << "the transition not taken leaves its trigger set";

    // With Hit still set, the next step would move on to Hurt, since the Dead transition is
    // skipped while Dead is playing.
    animator->ResetTrigger("Hit");
    animator->Advance(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Dead");
    // The time is 0.3 and not 0.4: the 0.1 s step that took the transition belongs to the old
    // state, and the new one begins at 0.
    EXPECT_NEAR(animator->normalizedTime(), 0.3f, 1e-5f) << "not restarted while its condition holds";

    // Dead stands first in the list, so leaving it true would send Hurt straight back to Dead.
    animator->SetBool("Dead", false);
    animator->SetTrigger("Hit");
    animator->Advance(0.1f);
    ASSERT_EQ(animator->currentStateName(), "Hurt");
    // Moves Hurt away from its start, so that the 0 read below can come from a restart alone.
    // Without one it would read 0.5.
    animator->Advance(0.4f);
    animator->SetTrigger("Hit");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Hurt");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f) << "canTransitionToSelf restarts it";
    EXPECT_FALSE(animator->GetBool("Hit"));
}

// The second argument of Play is a fraction of the state's length, not seconds. The states cover
// both outputs: Turn drives track 0 of the skeleton and Slide drives a clip on the player.
TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTimeOnTheSkeletonOrThePlayer) {
    SkeletonAnimation* model = AddModel();
    AddSlide("Slide", 2.0f, WrapMode::Loop);
    Run(R"({"states":[{"name":"Idle"},{"name":"Turn","animation":"turn"},{"name":"Slide","clip":"Slide"}]})");
    // A second track as a control: Play must seek track 0 and leave this one at its start.
    model->state()->SetAnimation(1, "hold30", true);

    ASSERT_TRUE(animator->Play("Turn", 0.5f));
    auto entry = model->state()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name(), "turn");
    EXPECT_TRUE(entry->loop);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-5f) << "turn lasts 1 s";
    EXPECT_FLOAT_EQ(model->state()->GetCurrent(1)->trackTime(), 0.0f) << "other tracks are not moved";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
    // The skeleton moves from 0.5 to 0.75 s, the length of one frame. If the SkeletonAnimation
    // also advanced itself, the entry would be at 1.0.
    world.Frame(0.25);
    EXPECT_NEAR(entry->trackTime(), 0.75f, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-4f);

    // A quarter of 2 s is 0.5 s, where x is 2.5. No frame runs in between, so Play itself has to
    // apply the pose.
    ASSERT_TRUE(animator->Play("Slide", 0.25f));
    EXPECT_NEAR(IconX(), 2.5f, 1e-4f) << "a quarter of the way through the clip at once";
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 2.0f);

    LogCapture log;
    // A failed Play returns false, logs an error and leaves the current state running.
    EXPECT_FALSE(animator->Play("Nope"));
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Animator on /Root (anim/controllers/Test.json): Play: no state \"Nope\""));
    EXPECT_EQ(animator->currentStateName(), "Slide");
}

TEST_F(AnimatorTest, ClipStatesRunOnTheAnimatorsClockWithTheLoopTheStateAsksFor) {
    AddSlide("Once", 1.0f);
    // All three states share one Once clip, so the differences below come from the state's own
    // loop and speed settings.
    Run(R"({"states":[{"name":"Plain","clip":"Once"},{"name":"Looped","clip":"Once","loop":true},
                      {"name":"Fast","clip":"Once","speed":2}]})");
    // The Animator adds the player to its own object and leaves it disabled. It is the Animator
    // that drives the clip, so an enabled player would add a second advance in the same frame.
    auto* player = root->GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr) << "added for the clip states";
    EXPECT_FALSE(player->enabled());

    world.Frame(0.25);
    EXPECT_NEAR(IconX(), 2.5f, 1e-4f) << "advanced once a frame, not by the player as well";
    // Together with the first frame this makes 1.5 s. The pose stops at the clip's end while the
    // normalised time runs on past 1.
    for (int i = 0; i < 5; ++i) world.Frame(0.25);
    EXPECT_FLOAT_EQ(IconX(), 10.0f) << "a Once clip holds its end";
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f);

    // Play without a time starts from 0, so the six frames give 1.5 s, which the state's loop
    // setting wraps to 0.5 s even though the clip itself is Once.
    animator->Play("Looped");
    for (int i = 0; i < 6; ++i) world.Frame(0.25);
    EXPECT_NEAR(IconX(), 5.0f, 1e-3f) << "1.5 s into a 1 s loop";

    animator->Play("Fast");
    // One 0.25 s frame at speed 2 covers 0.5 s of the 1 s clip.
    world.Frame(0.25);
    EXPECT_NEAR(IconX(), 5.0f, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, TheClockFollowsTheUpdateModeTheTimeScaleAndBothSpeeds) {
    struct Case {
        AnimatorUpdateMode mode;
        float timeScale;
        float speed;
        const char* state;
        float expected;  // normalised time after 0.5 s of real time
    };
    // Expected time is 0.5 s times the time scale, the Animator's speed and the state's speed: for
    // Slow, 0.5 * 1 * 2 * 0.25 = 0.25. UnscaledTime leaves out the time scale. A negative speed
    // holds the clock at 0 rather than running it backwards.
    const Case cases[] = {
        {AnimatorUpdateMode::Normal, 1.0f, 1.0f, "Turn", 0.5f},
        {AnimatorUpdateMode::Normal, 0.5f, 1.0f, "Turn", 0.25f},
        {AnimatorUpdateMode::Normal, 0.0f, 1.0f, "Turn", 0.0f},
        {AnimatorUpdateMode::UnscaledTime, 0.0f, 1.0f, "Turn", 0.5f},
        {AnimatorUpdateMode::Normal, 1.0f, 2.0f, "Turn", 1.0f},
        {AnimatorUpdateMode::Normal, 1.0f, 2.0f, "Slow", 0.25f},
        {AnimatorUpdateMode::Normal, 1.0f, -1.0f, "Turn", 0.0f},
    };
    SkeletonAnimation* model = AddModel();
    for (const Case& c : cases) {
        animator->updateMode = c.mode;
        animator->speed = c.speed;
        Time::timeScale(c.timeScale);
        Run(R"({"states":[{"name":"Turn","animation":"turn"},{"name":"Slow","animation":"turn","speed":0.25}]})");
        animator->Play(c.state);
        // Read after Play, so that this is the entry of the state just started and not one from
        // the row before.
        auto entry = model->state()->GetCurrent(0);
        world.Frame(0.25);
        world.Frame(0.25);
        const std::string label = std::string(c.state) + " at time scale " + std::to_string(c.timeScale) + ", speed " +
                                  std::to_string(c.speed) + (c.mode == AnimatorUpdateMode::UnscaledTime ? ", unscaled" : "");
        EXPECT_NEAR(animator->normalizedTime(), c.expected, 1e-4f) << label;
        EXPECT_NEAR(entry->trackTime(), c.expected, 1e-4f) << label << ": the skeleton keeps the same time";
    }

    // The last row leaves the speed at -1, which would hold the clock at 0 and make the check on
    // the disabled Animator pass for the wrong reason.
    Time::timeScale(1.0f);
    animator->speed = 1.0f;
    animator->updateMode = AnimatorUpdateMode::Normal;
    animator->Play("Turn");
    auto entry = model->state()->GetCurrent(0);
    animator->enabled(false);
    world.Frame(0.25);
    EXPECT_FLOAT_EQ(entry->trackTime(), 0.0f) << "a disabled Animator holds the skeleton";
    animator->enabled(true);
    // The frame spent disabled is not made up: the entry is at 0.25 s after this one, not 0.5.
    world.Frame(0.25);
    EXPECT_NEAR(entry->trackTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndRefuseUnknownNamesAndWrongTypes) {
    Run(R"({"parameters":[{"name":"On","type":"Bool","default":true},{"name":"Heat","type":"Float","default":1.5},
                          {"name":"Count","type":"Int","default":-2},{"name":"Poke","type":"Trigger"}],
            "states":[{"name":"A"}]})");
    EXPECT_TRUE(animator->GetBool("On"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Heat"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Count"), -2);
    EXPECT_FALSE(animator->GetBool("Poke"));
    EXPECT_TRUE(animator->HasParameter("Poke", AnimatorParameterType::Trigger));
    EXPECT_FALSE(animator->HasParameter("Poke", AnimatorParameterType::Bool));
    EXPECT_FALSE(animator->HasParameter("Missing", AnimatorParameterType::Bool));

    // Indices follow the order of declaration from 0, so Heat, listed second, is 1. An unknown
    // name gives -1.
    const int heat = animator->ParameterIndex("Heat");
    ASSERT_EQ(heat, 1);
    EXPECT_EQ(animator->ParameterIndex("Missing"), -1);
    animator->SetFloat(heat, 7.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Heat"), 7.0f) << "index and name reach the same value";

    // The bad writes below leave four lines. The wrong type on Heat is reported once although it
    // is tried by index and by name, Poke once, Missing once for two writes, and index 99 once.
    LogCapture log;
    animator->SetInteger(heat, 3);
    animator->SetInteger("Heat", 4);
    animator->SetBool("Poke", true);
    animator->SetFloat("Missing", 1.0f);
    animator->SetFloat("Missing", 2.0f);
    animator->SetBool(99, true);
    // -1 is what ParameterIndex returns for a missing name. Code that looks an index up once and
    // writes through it each frame can therefore run against a controller lacking that parameter
    // without filling the log.
    animator->SetBool(-1, true);
    EXPECT_FLOAT_EQ(animator->GetFloat(heat), 7.0f) << "a wrong type changes nothing";
    EXPECT_FALSE(animator->GetBool("Poke")) << "a trigger is set with SetTrigger only";
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "SetInteger: \"Heat\" is a Float parameter"));
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "SetBool: \"Poke\" is a Trigger parameter"));
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning, "SetBool: no parameter at index 99"));
    EXPECT_EQ(log.Lines().size(), 4u) << "each fault once, and nothing for index -1";

    // Heat is now the first parameter, so the index kept above belongs to the old controller. Look
    // indices up again after a change of controller; here the value is read by name.
    animator->runtimeController(Controller(R"({"parameters":[{"name":"Heat","type":"Float"}],"states":[{"name":"A"}]})"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Heat"), 0.0f) << "a new controller starts from its own defaults";
}

TEST_F(AnimatorTest, AStateWithoutASkeletonIsReportedOnceAndStillRunsItsTransitions) {
    // Capturing begins before Run because the warning comes from setting up the controller, before
    // any Advance.
    LogCapture log;
    Run(R"({"states":[{"name":"Walk","animation":"walk","transitions":[{"to":"Stop","exitTime":1}]},{"name":"Stop"}]})");
    EXPECT_TRUE(log.HasFragment(LogLevel::Warning,
                                "Animator on /Root (anim/controllers/Test.json): state \"Walk\" plays \"walk\" but there is "
                                "no SkeletonAnimation on the object or its children"));
    // With nothing to play, Walk lasts 1 s like an empty state, so a single 1 s step reaches its
    // exit time of 1.
    animator->Advance(1.0f);
    EXPECT_EQ(animator->currentStateName(), "Stop");
}

// The shipped controller on the shipped rig, written to the way the character kit does:
// every parameter by index, every frame.
TEST(AnimatorStickman, TheShippedControllerPicksTheAnimationForEachMovement) {
    World world;
    GameObject* stickman = world.CreateGameObject("Stickman");
    auto* model = world.CreateGameObject("Model", &stickman->transform())->AddComponent<SkeletonAnimation>();
    auto* animator = stickman->AddComponent<Animator>();
    // Here the controller is given by name and loaded in Commit, unlike the fixture, which hands
    // over a parsed one. The parameter indices can be looked up once that has happened.
    animator->controller = "Stickman";
    world.Commit();
    ASSERT_NE(animator->runtimeController(), nullptr);

    // The defaults describe a living character standing still on the ground, so a step states just
    // what differs from that.
    struct Motion {
        bool grounded = true;
        float xSpeed = 0.0f;
        float ySpeed = 0.0f;
        bool pushWall = false;
        bool alive = true;
        bool waveHand = false;
        bool win = false;
        int winIndex = 0;
    };
    const int grounded = animator->ParameterIndex("Grounded"), airborne = animator->ParameterIndex("Airborne"),
              xSpeed = animator->ParameterIndex("xSpeed"), ySpeed = animator->ParameterIndex("ySpeed"),
              pushWall = animator->ParameterIndex("PushWall"), alive = animator->ParameterIndex("Alive"),
              waveHand = animator->ParameterIndex("WaveHand"), win = animator->ParameterIndex("Win"),
              winIndex = animator->ParameterIndex("WinIndex");
    // These parameters are not driven below, but they must exist: a write through index -1 is
    // ignored without a message, so a renamed parameter would otherwise go unnoticed.
    for (const char* name : {"WorldXSpeed", "WorldYSpeed", "CollidingLeft", "CollidingRight", "CollidingBelow",
                             "CollidingAbove", "Idle", "FacingRight", "Random", "RandomConstant", "Walking", "Running",
                             "Jumping", "Falling"})
        EXPECT_GE(animator->ParameterIndex(name), 0) << name;

    struct Step {
        const char* what;
        Motion motion;
        const char* animation;
    };
    // Starts from a default Motion and lets the lambda change it in place.
    auto m = [](auto change) {
        Motion out;
        change(out);
        return out;
    };
    // The order matters, as each step starts from the state the one before left: "slowing down"
    // checks the way from run to walk, "respawned" the way out of lose. Speeds count by size, so
    // -7 runs like 7. WinIndex starts at 0 and the animation names at 1, so 3 plays "win4". Death
    // wins over a win in the same step.
    const Step steps[] = {
        {"standing", Motion{}, "idle"},
        {"walking right", m([](Motion& o) { o.xSpeed = 2.0f; }), "walk"},
        {"running left", m([](Motion& o) { o.xSpeed = -7.0f; }), "run"},
        {"slowing down", m([](Motion& o) { o.xSpeed = -3.0f; }), "walk"},
        {"stopping", m([](Motion& o) { o.xSpeed = 0.05f; }), "idle"},
        {"jumping", m([](Motion& o) { o.grounded = false; o.ySpeed = 4.0f; }), "jump"},
        {"falling", m([](Motion& o) { o.grounded = false; o.ySpeed = -3.0f; }), "fall"},
        {"landing on the run", m([](Motion& o) { o.xSpeed = 6.0f; }), "run"},
        {"pushing a wall", m([](Motion& o) { o.xSpeed = 1.0f; o.pushWall = true; }), "push wall"},
        {"letting go", Motion{}, "idle"},
        {"in the open exit", m([](Motion& o) { o.waveHand = true; }), "wave hand"},
        {"winning", m([](Motion& o) { o.win = true; o.winIndex = 3; }), "win4"},
        {"another win pose", m([](Motion& o) { o.win = true; o.winIndex = 5; }), "win6"},
        {"dead", m([](Motion& o) { o.alive = false; o.win = true; }), "lose"},
        {"respawned", Motion{}, "idle"},
        {"dead in the air", m([](Motion& o) { o.alive = false; o.grounded = false; o.ySpeed = -5.0f; }), "lose"},
    };
    for (const Step& s : steps) {
        // The same input is held for three frames and checked after the last, so a brief pass
        // through another state is allowed but the result has to settle.
        for (int frame = 0; frame < 3; ++frame) {
            const Motion& o = s.motion;
            animator->SetBool(grounded, o.grounded);
            // Derived from grounded, so the two parameters cannot contradict each other.
            animator->SetBool(airborne, !o.grounded);
            animator->SetFloat(xSpeed, o.xSpeed);
            animator->SetFloat(ySpeed, o.ySpeed);
            animator->SetBool(pushWall, o.pushWall);
            animator->SetBool(alive, o.alive);
            animator->SetBool(waveHand, o.waveHand);
            animator->SetBool(win, o.win);
            animator->SetInteger(winIndex, o.winIndex);
            world.Frame(1.0 / 60.0);
        }
        EXPECT_EQ(model->state()->CurrentAnimationName(0), s.animation) << s.what << " (state " << animator->currentStateName() << ")";
        EXPECT_EQ(model->animationName, s.animation) << s.what << ": the model's field follows";
        // Stops the test before the next line would dereference a null entry.
        ASSERT_NE(model->state()->GetCurrent(0), nullptr);
        EXPECT_TRUE(model->state()->GetCurrent(0)->loop) << s.what;
    }
}

}  // namespace
