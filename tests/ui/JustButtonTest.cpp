// JustButton through the UI system: the press effect about each pivot, the click sound,
// the disabled look and the inactive-state action.
#include "ui/JustButton.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/kit/managers/SoundManager.h"
#include "platform/sound/SoundSystem.h"
#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::JustButton;
using Pivot = JustButton::PivotForScale;

namespace {

// The rectangle of an element on the screen (the canvas draws 1:1 at 1080 x 1920).
RectF Bounds(const RectTransform* rt) {
    // Corner 0 gives the minimum and corner 2, the one diagonally opposite, the maximum. The
    // result describes the element only while it is not rotated.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The edges are compared one by one to a hundredth of a unit, which leaves room for float rounding
// when a position is recomputed for a new pivot or scale.
void ExpectSameRect(const RectF& a, const RectF& b, const std::string& what) {
    EXPECT_NEAR(a.xMin, b.xMin, 1e-2f) << what;
    EXPECT_NEAR(a.yMin, b.yMin, 1e-2f) << what;
    EXPECT_NEAR(a.xMax, b.xMax, 1e-2f) << what;
    EXPECT_NEAR(a.yMax, b.yMax, 1e-2f) << what;
}

// A 300 x 120 button at (0, 200) from the screen's centre, with a counter on every
// callback; the click sound is counted instead of played. `setup` runs before the
// button joins the frame (fields are read when it starts).
struct ButtonStage {
    // The callbacks set up below capture `this`, so a ButtonStage must stay where it was
    // constructed; a copy would go on counting into the original.
    UiTest::Stage stage;
    JustButton* button = nullptr;
    UIImage* image = nullptr;
    int sounds = 0, downs = 0, ups = 0, clicks = 0, actions = 0;
    static constexpr Vector2 kAt{0, 200};

    // With `countSounds` false the click goes to the real sound path.
    explicit ButtonStage(const std::function<void(ButtonStage&)>& setup = {}, bool countSounds = true) {
        // The override replaces the sound by a counter. Without it `sounds` stays 0, and a test
        // has to look at the sound system instead.
        if (countSounds) JustButton::playClickSound.Override([this] { ++sounds; });
        image = stage.Box("Play", nullptr, kAt, {300, 120});
        button = image->gameObject()->AddComponent<JustButton>();
        button->AddListener([this] { ++clicks; });
        button->onPointerDown = [this] { ++downs; };
        button->onPointerUp = [this] { ++ups; };
        // By now `image`, `button` and the listeners exist, so a setup can use all of them. It may
        // also add further objects, which then join in the same Commit as the button.
        if (setup) setup(*this);
        stage.world.Commit();
        stage.Frame();
        stage.PastTapGuard();  // a button just shown ignores taps (Selectable.h)
    }

    RectTransform* rect() const { return image->gameObject()->GetComponent<RectTransform>(); }
    // The pointer aims at the button's centre, which stays inside the rectangle when a press
    // shrinks it by 5 %, so the release lands on the button for each pivot.
    Vector2 Screen() const { return stage.Center(kAt); }
    // The frame after the event lets the UI handle it. The pointer is still down on return, so a
    // test can look at the pressed state before it calls Release.
    void Press() {
        stage.Down(Screen());
        stage.Frame();
    }
    void Release() {
        stage.Up(Screen());
        stage.Frame();
    }
    void Tap() {
        Press();
        Release();
    }
    // The mouse comes over a screen point (hover highlights follow the mouse only).
    void MouseOver(Vector2 s) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;  // makes the mouse the device in use, in a corner
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 5;
        e.button.y = 5;
        stage.input.HandleEvent(e);
        // The same event is reused, so the button and the corner position carry over to the
        // release. No press is left held when the mouse moves to its target.
        e.type = SDL_MOUSEBUTTONUP;
        stage.input.HandleEvent(e);
        stage.Frame();
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = static_cast<int>(s.x);
        // SDL counts y downwards from the top, while the stage's points count upwards from the
        // bottom. With a height of 1920, a point at y 1160 becomes 760 for SDL.
        m.motion.y = static_cast<int>(stage.h - s.y);
        stage.input.HandleEvent(m);
        stage.Frame();
    }
};

// `fixed` is measured from the bottom-left corner, so (0.5, 0) is the middle of the bottom edge.
// The same numbers are the pivot that the RectTransform must have once the button has started.
struct PivotCase {
    Pivot pivot;
    Vector2 fixed;  // the fraction of the rectangle that must not move while pressed
    Vector3 initialScale;
};

// For each pivot the test compares three rectangles: before the start, at rest after the start,
// and while pressed. The first pair shows that re-pivoting does not move the button, the second
// that one point stays fixed while the rest shrinks.
TEST(JustButton, PressShrinksAboutThePivotAndReleaseRestores) {
    const PivotCase cases[] = {
        {Pivot::Center, {0.5f, 0.5f}, {1, 1, 1}},   {Pivot::Bot, {0.5f, 0.0f}, {1, 1, 1}},
        {Pivot::Top, {0.5f, 1.0f}, {1, 1, 1}},      {Pivot::TopLeft, {0.0f, 1.0f}, {1, 1, 1}},
        {Pivot::BotLeft, {0.0f, 0.0f}, {1, 1, 1}},  {Pivot::TopRight, {1.0f, 1.0f}, {1, 1, 1}},
        {Pivot::BotRight, {1.0f, 0.0f}, {1, 1, 1}},
        // A rest scale other than 1: re-pivoting must still leave the rectangle in place.
        {Pivot::Bot, {0.5f, 0.0f}, {1.2f, 1.2f, 1}},
    };
    for (const PivotCase& c : cases) {
        const std::string what = "pivot " + std::to_string(static_cast<int>(c.pivot)) + ", rest scale " +
                                 std::to_string(c.initialScale.x);
        RectF before;
        // The rectangle has to be measured inside the setup, because the button re-pivots when it
        // starts. The scale is applied first so that `before` includes it: at 1.2 the 300 x 120
        // button measures 360 x 144.
        ButtonStage s([&](ButtonStage& st) {
            st.button->mPivotForFX = c.pivot;
            st.button->mInitialScale = c.initialScale;
            st.image->transform().localScale(c.initialScale);
            before = Bounds(st.rect());
        });
        // Started: re-pivoted, and not moved.
        EXPECT_NEAR(s.rect()->pivot.x, c.fixed.x, 1e-6f) << what;
        EXPECT_NEAR(s.rect()->pivot.y, c.fixed.y, 1e-6f) << what;
        const RectF rest = Bounds(s.rect());
        ExpectSameRect(rest, before, what + ": at rest");

        s.Press();
        // The press multiplies the rest scale instead of replacing it: a rest scale of 1.2 gives
        // 1.14, and 1 gives 0.95.
        EXPECT_NEAR(s.image->transform().localScale().x, c.initialScale.x * 0.95f, 1e-5f) << what;
        EXPECT_NEAR(s.image->transform().localScale().y, c.initialScale.y * 0.95f, 1e-5f) << what;
        const RectF pressed = Bounds(s.rect());
        EXPECT_NEAR(pressed.width(), rest.width() * 0.95f, 1e-2f) << what;
        EXPECT_NEAR(pressed.height(), rest.height() * 0.95f, 1e-2f) << what;
        // The fixed point is worked out in both rectangles and must agree. For Pivot::TopRight the
        // fraction is 1, so this compares the right edges; for Pivot::Center it compares the
        // centres.
        EXPECT_NEAR(pressed.xMin + pressed.width() * c.fixed.x, rest.xMin + rest.width() * c.fixed.x, 1e-2f) << what;
        EXPECT_NEAR(pressed.yMin + pressed.height() * c.fixed.y, rest.yMin + rest.height() * c.fixed.y, 1e-2f) << what;
        EXPECT_EQ(s.downs, 1) << what;
        EXPECT_EQ(s.sounds, 1) << what << ": the click sounds on the press";
        // A click needs the release as well, so after the press alone its count is still zero.
        EXPECT_EQ(s.clicks, 0) << what;

        s.Release();
        ExpectSameRect(Bounds(s.rect()), rest, what + ": released");
        EXPECT_EQ(s.ups, 1) << what;
        EXPECT_EQ(s.clicks, 1) << what;
        EXPECT_EQ(s.sounds, 1) << what;
    }
}

TEST(JustButton, BotPivotShrinksTowardTheBottomEdgeAndStaysPutAtRest) {
    ButtonStage s([](ButtonStage& st) { st.button->mPivotForFX = Pivot::Bot; });
    const RectF rest = Bounds(s.rect());
    // Moving the pivot from the centre to the bottom edge would by itself shift the 120-unit-high
    // button by 60, so the start has to correct the position as well.
    EXPECT_NEAR(rest.center().y, s.stage.Center(ButtonStage::kAt).y, 1e-2f) << "still where it was laid out";
    s.stage.Frame();  // later layout passes do not move it either
    ExpectSameRect(Bounds(s.rect()), rest, "at rest, a frame later");
    s.Press();
    const RectF pressed = Bounds(s.rect());
    EXPECT_NEAR(pressed.yMin, rest.yMin, 1e-2f) << "the bottom edge stays";
    EXPECT_NEAR(pressed.yMax, rest.yMax - 120 * 0.05f, 1e-2f) << "the top comes down by 5 % of the height";
    EXPECT_NEAR(pressed.center().x, rest.center().x, 1e-2f);
    s.Release();
    ExpectSameRect(Bounds(s.rect()), rest, "released");
}

TEST(JustButton, RelatedObjectsShrinkAndRepivotWithTheButton) {
    RectTransform* badge = nullptr;
    RectTransform* gone = nullptr;
    RectF badgeBefore;
    ButtonStage s([&](ButtonStage& st) {
        // Siblings of the button, not children: only the list makes them follow it.
        badge = st.stage.Box("Badge", nullptr, {200, 260}, {80, 80})->gameObject()->GetComponent<RectTransform>();
        gone = st.stage.Box("Gone", nullptr, {-200, 260}, {80, 80})->gameObject()->GetComponent<RectTransform>();
        badgeBefore = Bounds(badge);
        st.button->mPivotForFX = Pivot::TopLeft;
        // The list is filled before the button starts, so the related objects are re-pivoted along
        // with it. Each one uses the button's pivot setting on its own rectangle.
        st.button->mRelatedObjects = {badge, gone};
    });
    EXPECT_EQ(badge->pivot, (Vector2{0, 1}));
    ExpectSameRect(Bounds(badge), badgeBefore, "re-pivoted in place");
    // The object goes at the Commit while its entry remains in mRelatedObjects, so the next press
    // meets an entry without an object. `gone` must not be used after this.
    s.stage.world.Destroy(gone->gameObject());
    s.stage.world.Commit();

    s.Press();  // a related object that is gone is skipped
    EXPECT_NEAR(badge->transform().localScale().x, 0.95f, 1e-6f);
    const RectF pressed = Bounds(badge);
    EXPECT_NEAR(pressed.xMin, badgeBefore.xMin, 1e-2f) << "shrinks toward its own top-left corner";
    EXPECT_NEAR(pressed.yMax, badgeBefore.yMax, 1e-2f);
    EXPECT_NEAR(pressed.width(), 80 * 0.95f, 1e-2f);
    s.Release();
    // The comparison is exact, so the release has to bring back the rest scale itself, not a value
    // close to it.
    EXPECT_EQ(badge->transform().localScale(), (Vector3{1, 1, 1}));
}

TEST(JustButton, APivotChosenAfterStartIsAppliedAtTheNextPress) {
    ButtonStage s;
    EXPECT_EQ(s.button->prePivot(), Pivot::Center);
    const RectF rest = Bounds(s.rect());
    // Writing the field changes nothing yet. prePivot() reports the pivot last applied, and the
    // press compares against it.
    s.button->mPivotForFX = Pivot::Top;
    s.Press();
    EXPECT_EQ(s.button->prePivot(), Pivot::Top);
    EXPECT_EQ(s.rect()->pivot, (Vector2{0.5f, 1}));
    // The new pivot must be in place before the shrink. Shrinking about the old centre would lower
    // the top edge by half of the 6 units lost, that is by 3.
    EXPECT_NEAR(Bounds(s.rect()).yMax, rest.yMax, 1e-2f) << "the top edge stays";
    s.Release();
    ExpectSameRect(Bounds(s.rect()), rest, "released");
}

TEST(JustButton, EffectAndSoundSwitches) {
    struct Case {
        bool fx, sound;
    };
    // The fourth combination, both switches on, is what a ButtonStage has by default and is
    // covered by the press tests above.
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        const std::string what = std::string("fx ") + (c.fx ? "on" : "off") + ", sound " + (c.sound ? "on" : "off");
        ButtonStage s([&](ButtonStage& st) {
            st.button->mEnabledFX = c.fx;
            st.button->mPlaySound = c.sound;
            // A pivot other than the centre is needed here: with the centre, a re-pivoted button
            // could not be told from one left alone.
            st.button->mPivotForFX = Pivot::Bot;
        });
        EXPECT_EQ(s.rect()->pivot, c.fx ? Vector2(0.5f, 0) : Vector2(0.5f, 0.5f)) << what << ": re-pivoted only with the effect";
        s.Press();
        EXPECT_NEAR(s.image->transform().localScale().x, c.fx ? 0.95f : 1.0f, 1e-6f) << what;
        EXPECT_EQ(s.sounds, c.sound ? 1 : 0) << what;
        s.Release();
        EXPECT_EQ(s.clicks, 1) << what << ": the click itself does not depend on either";
    }
}

TEST(JustButton, DisabledButtonIsGreyAtRestAndIgnoresPresses) {
    ButtonStage s;
    EXPECT_TRUE(s.button->Enabled());
    EXPECT_EQ(s.button->imgMaterial(), JustButton::ImageMaterial::Default);
    s.Press();  // disabled while held: back to rest scale at once
    s.button->SetEnable(false);
    EXPECT_EQ(s.image->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(s.image->greyscale);
    EXPECT_EQ(s.button->imgMaterial(), JustButton::GetGreyMat());
    // Two different states are checked: enabled() is the component's own switch, while Enabled()
    // tells whether the button accepts clicks. They part ways once an inactive-state action is
    // set.
    EXPECT_FALSE(s.button->enabled()) << "without an inactive-state action the component is off";
    EXPECT_FALSE(s.button->Enabled());
    s.Release();
    EXPECT_EQ(s.clicks, 0) << "released after being disabled: no click";
    EXPECT_EQ(s.ups, 0);

    // A complete new tap must add nothing to the counts, so the totals below still come from the
    // one press made before disabling.
    s.Tap();
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.sounds, 1) << "only the first, enabled press sounded";
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(s.image->transform().localScale(), (Vector3{1, 1, 1}));
    std::string error;
    EXPECT_FALSE(s.stage.ui->Click("/Canvas/Play", error));
}

TEST(JustButton, InactiveStateActionRunsOnPressAndKeepsTheComponentEnabled) {
    // Both orders must end in the same state. When the button is disabled first, its component is
    // already off, so setting the action has to switch it on again.
    for (bool actionFirst : {true, false}) {
        const std::string what = actionFirst ? "action set before disabling" : "action set after disabling";
        ButtonStage s;
        auto action = [&s] { ++s.actions; };
        if (actionFirst) s.button->SetInactiveStateAction(action);
        s.button->SetEnable(false);
        if (!actionFirst) s.button->SetInactiveStateAction(action);
        EXPECT_TRUE(s.button->enabled()) << what;
        EXPECT_FALSE(s.button->Enabled()) << what;
        EXPECT_TRUE(s.image->greyscale) << what;

        s.MouseOver(s.Screen());
        EXPECT_NE(s.button->currentState(), SelectionState::Highlighted) << what << ": no highlight while disabled";

        s.Press();
        // The action runs on the press, before any release. The ordinary callbacks and the click
        // sound stay silent for the whole tap, as the zero counts below show.
        EXPECT_EQ(s.actions, 1) << what;
        EXPECT_NEAR(s.image->transform().localScale().x, 0.95f, 1e-6f) << what << ": the press effect still shows";
        EXPECT_NE(s.button->currentState(), SelectionState::Pressed) << what;
        s.Release();
        EXPECT_EQ(s.image->transform().localScale(), (Vector3{1, 1, 1})) << what;
        EXPECT_EQ(s.clicks, 0) << what;
        EXPECT_EQ(s.downs, 0) << what;
        EXPECT_EQ(s.ups, 0) << what;
        EXPECT_EQ(s.sounds, 0) << what;

        // Without its action a disabled button's component goes off.
        s.button->SetInactiveStateAction({});
        // Clearing the action while the button is disabled takes effect at once, with no further
        // SetEnable call, and the tap that follows leaves the count at 1.
        EXPECT_FALSE(s.button->enabled()) << what;
        s.Tap();
        EXPECT_EQ(s.actions, 1) << what;
    }
}

TEST(JustButton, AnActionThatEnablesTheButtonLetsThePressGoOn) {
    ButtonStage s;
    // The action runs inside the handling of the press. The button must look at its state again
    // afterwards, so that the same press still gives the down callback and the sound, and its
    // release the click.
    s.button->SetInactiveStateAction([&s] {
        ++s.actions;
        s.button->SetEnable(true);
    });
    s.button->SetEnable(false);
    s.Tap();
    EXPECT_EQ(s.actions, 1);
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(s.sounds, 1);
    EXPECT_EQ(s.ups, 1);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_FALSE(s.image->greyscale);
}

TEST(JustButton, EnablingAgainRestoresTheDefaultMaterialAndClicks) {
    ButtonStage s;
    s.button->SetEnable(false);
    s.button->SetEnable(true);
    EXPECT_FALSE(s.image->greyscale);
    EXPECT_EQ(s.button->imgMaterial(), JustButton::ImageMaterial::Default);
    EXPECT_TRUE(s.button->Enabled());
    s.Tap();
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.sounds, 1);
}

TEST(JustButton, SpriteSwapShowsTheInactiveAndActiveSprites) {
    UiTest::SolidSprite("test/just/on", "#3D8BFD");
    UiTest::SolidSprite("test/just/off", "#888888");
    ButtonStage s([](ButtonStage& st) {
        st.button->mImgSwapEnabled = true;
        st.button->mImgActive = "test/just/on";
        st.button->mImgInactive = "test/just/off";
        // The image is given the active sprite by hand, so that the change to the inactive one and
        // back can be seen in spriteName.
        st.image->spriteName = "test/just/on";
    });
    s.button->SetEnable(false);
    EXPECT_EQ(s.image->spriteName, "test/just/off");
    EXPECT_FALSE(s.image->greyscale) << "a swap replaces the grey look";
    s.button->SetEnable(true);
    EXPECT_EQ(s.image->spriteName, "test/just/on");
}

TEST(JustButton, ThePressClickGoesThroughTheKitSoundManager) {
    SoundSystem sound;
    SoundSettings quiet;
    // No audio device is opened, so the test also runs on a machine without sound output.
    quiet.openDevice = false;
    sound.Init(quiet);
    // The empty setup is skipped, and `false` leaves the real click sound in place. `sound` is
    // declared earlier and so outlives the stage that uses it.
    ButtonStage s({}, false);
    s.stage.world.AddSystem(&sound);
    s.Press();
    ASSERT_NE(SoundManager::Existing(), nullptr);
    auto playing = sound.Playing();
    ASSERT_EQ(playing.size(), 1u);
    ASSERT_TRUE(playing[0].clip());
    EXPECT_EQ(playing[0].clip()->name(), SoundManager::Existing()->buttonClickClip);
    s.Release();
    // The click may have ended by now or may still be playing, so zero and one are both accepted;
    // two would mean that the release started another.
    EXPECT_LE(sound.Playing().size(), 1u) << "the release plays nothing";
    s.stage.world.RemoveSystem(&sound);
}

TEST(JustButton, ImageIsTheTargetGraphicUnlessSet) {
    ButtonStage s([](ButtonStage& st) {
        UIImage* icon = st.stage.Box("Icon", st.image->gameObject(), {0, 0}, {40, 40});
        st.button->mImg = icon;
    });
    // The icon was made inside the setup, whose local pointer is gone, so it is looked up again by
    // its path.
    UIImage* icon = s.stage.world.FindByPath("/Canvas/Play/Icon")->GetComponent<UIImage>();
    s.button->SetEnable(false);
    EXPECT_TRUE(icon->greyscale) << "mImg is what greys";
    EXPECT_FALSE(s.image->greyscale);
    ButtonStage plain;
    EXPECT_EQ(plain.button->img(), plain.image) << "the target graphic, when it is an image";
}

}  // namespace
