// Pointers on the UI: what is hit (draw order, blocking), when a button clicks, and
// the automation script's Click by path.
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiStage.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace Engine;
using UiTest::Stage;

namespace {

TEST(UIHitTest, TopMostBlockingGraphicWins) {
    Stage stage;
    UIImage* back = stage.Box("Back", nullptr, {0, 0}, {600, 600});
    UIImage* front = stage.Box("Front", nullptr, {100, 0}, {200, 200});  // later sibling: on top
    // Made after Front but placed under Back, so hierarchy and not creation order decides the
    // drawing: Back, Child, Front.
    UIImage* child = stage.Box("Child", back->gameObject(), {-200, 0}, {100, 100});
    stage.world.Commit();
    stage.ui->Layout();
    // Back spans -300 to 300 across and Front 0 to 200, so x = 100 lies in both and the later
    // sibling must win.
    EXPECT_EQ(stage.ui->Raycast(stage.Center({100, 0})), front);
    EXPECT_EQ(stage.ui->Raycast(stage.Center({-200, 0})), child) << "a child draws over its parent";
    EXPECT_EQ(stage.ui->Raycast(stage.Center({0, 250})), back);
    EXPECT_EQ(stage.ui->Raycast(stage.Center({400, 0})), nullptr);

    // The flag and the active state below change with no new Layout or Commit, so Raycast has to
    // read them as they are now.
    front->raycastTarget = false;
    EXPECT_EQ(stage.ui->Raycast(stage.Center({100, 0})), back) << "a graphic without raycastTarget lets pointers through";
    front->raycastTarget = true;
    front->gameObject()->SetActive(false);
    EXPECT_EQ(stage.ui->Raycast(stage.Center({100, 0})), back) << "inactive objects take nothing";
    front->gameObject()->SetActive(true);
    auto* group = back->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    stage.world.Commit();
    // The point lies in both Child and Back. The group sits on Back and covers the two of them,
    // while Front is a sibling outside it and still blocks.
    EXPECT_EQ(stage.ui->Raycast(stage.Center({-200, 0})), nullptr) << "the group lets its whole subtree pass";
    EXPECT_EQ(stage.ui->Raycast(stage.Center({100, 0})), front);
}

TEST(UIHitTest, HigherSortingOrderCanvasIsOnTop) {
    Stage stage;
    UIImage* low = stage.Box("Low", nullptr, {0, 0}, {300, 300});
    // Popup is a root object with a canvas of its own, so only sortingOrder ranks it against the
    // stage's canvas.
    GameObject* popupRoot = stage.world.CreateGameObject("Popup");
    auto* popup = popupRoot->AddComponent<Canvas>();
    popup->sortingOrder = 10;
    popup->rectTransform();
    UIImage* high = stage.Box("High", popupRoot, {0, 0}, {100, 100});
    stage.world.Commit();
    stage.ui->Layout();
    EXPECT_EQ(stage.ui->Raycast(stage.Center()), high);
    // High still lies within Low at the centre; only the order changes, and the next Raycast must
    // follow it without a new Layout.
    popup->sortingOrder = -1;
    EXPECT_EQ(stage.ui->Raycast(stage.Center()), low);
}

TEST(UIHitTest, RotatedAndScaledElementsAreHitInTheirOwnShape) {
    Stage stage;
    UIImage* bar = stage.Box("Bar", nullptr, {0, 0}, {400, 40});
    bar->transform().localRotation(90.0f);  // now 40 wide, 400 tall
    stage.world.Commit();
    stage.ui->Layout();
    // Turned, the bar reaches 200 up and down but only 20 to each side, so 150 up is a hit and 150
    // to the right is a miss. An unturned rectangle would give the opposite answers.
    EXPECT_EQ(stage.ui->Raycast(stage.Center({0, 150})), bar);
    EXPECT_EQ(stage.ui->Raycast(stage.Center({150, 0})), nullptr);
    // Scale acts along the bar's own x axis, which now points up: its half length falls from 200
    // to 50, and 150 is outside.
    bar->transform().localScale({0.25f, 1, 1});  // the length shrinks to 100
    EXPECT_EQ(stage.ui->Raycast(stage.Center({0, 150})), nullptr);
}

// A 400 x 200 button at the centre, reaching 200 to each side and 100 up and down. SetUp waits out
// the tap guard, because a press on a button that has just appeared would be ignored and every
// click count below would be off.
class ButtonPointer : public ::testing::Test {
protected:
    Stage stage;
    int clicks = 0;
    Button* button = nullptr;
    void SetUp() override {
        button = stage.ButtonBox("Play", nullptr, {0, 0}, {400, 200}, &clicks);
        stage.world.Commit();
        stage.Frame();
        stage.PastTapGuard();
    }
};

TEST_F(ButtonPointer, PressAndReleaseInsideClicksOnce) {
    stage.Down(stage.Center());
    stage.Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0) << "nothing before the release";
    // The release is away from the press point but still inside the button, which is all a click
    // asks for.
    stage.Up(stage.Center({50, 20}));
    stage.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    // A further frame with no new input must not repeat the click.
    stage.Frame();
    EXPECT_EQ(clicks, 1);
}

// A quick tap can start and finish between two frames. Both events have to be handled in order;
// looking only at whether the finger is down at frame time would miss the tap.
TEST_F(ButtonPointer, DownAndUpInOneFrameStillClicks) {
    stage.Down(stage.Center());
    stage.Up(stage.Center());
    stage.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPointer, PressDragOutAndReleaseDoesNotClick) {
    stage.Down(stage.Center());
    stage.Frame();
    // 300 is 100 past the button's right edge.
    stage.Move(stage.Center({300, 0}));
    stage.Frame();
    EXPECT_FALSE(button->isPressed()) << "the pressed look goes when the finger leaves";
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    stage.Up(stage.Center({300, 0}));
    stage.Frame();
    EXPECT_EQ(clicks, 0);
    // Dragging back in before the release clicks after all.
    stage.Down(stage.Center());
    stage.Frame();
    stage.Move(stage.Center({300, 0}));
    stage.Frame();
    // Leaving the button drops the pressed look but not the press itself, so coming back before
    // the release restores both the look and the click.
    stage.Move(stage.Center({10, 0}));
    stage.Frame();
    EXPECT_TRUE(button->isPressed());
    stage.Up(stage.Center({10, 0}));
    stage.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPointer, PressOutsideAndReleaseInsideDoesNotClick) {
    // A click belongs to the button the press began on; sliding onto another one and letting go
    // there does nothing.
    stage.Down(stage.Center({300, 0}));
    stage.Frame();
    stage.Move(stage.Center());
    stage.Frame();
    stage.Up(stage.Center());
    stage.Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPointer, NotInteractableSwallowsThePressAndShowsDisabled) {
    int below = 0;
    // A button behind this one: a press on the disabled one must not fall through.
    Button* back = stage.ButtonBox("Back", nullptr, {0, 0}, {800, 800}, &below);
    // Back was made last and would be drawn on top; index 0 puts it behind the button under test.
    back->transform().SetSiblingIndex(0);
    stage.world.Commit();
    // With no fade the disabled tint is complete at once, so it can be compared right after the
    // tap.
    button->fadeDuration = 0.0f;
    button->interactable = false;
    stage.Tap(stage.Center());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    Color tint = button->tintedGraphic()->canvasRendererColor();
    EXPECT_NEAR(tint.a, button->disabledColor.a, 1e-4f) << "disabled tint applied";
    // A canvas group above makes it non-interactable too.
    button->interactable = true;
    // The group is on the root, above the button, whose own flag is true again: either one being
    // off is enough to refuse the tap.
    auto* group = stage.root->AddComponent<CanvasGroup>();
    group->interactable = false;
    stage.world.Commit();
    stage.Tap(stage.Center());
    EXPECT_EQ(clicks, 0);
    // Turning the group back on lets the same tap through, which shows that the group alone was
    // stopping it.
    group->interactable = true;
    stage.Tap(stage.Center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPointer, ALabelOnTheButtonPassesThePressToIt) {
    // Anchored from corner to corner with no extra size, the label covers the whole button, so a
    // press on the button meets the label first.
    RectTransform* rt = stage.Element("Label", button->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = "PLAY";
    stage.world.Commit();
    stage.ui->Layout();
    // The raycast reports the label itself; the press then has to find its way up to the button on
    // the parent.
    EXPECT_EQ(stage.ui->Raycast(stage.Center()), label);
    stage.Tap(stage.Center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPointer, PressedTintFadesInRealTimeAndBack) {
    button->fadeDuration = 0.1f;
    Graphic* g = button->tintedGraphic();
    EXPECT_NEAR(g->canvasRendererColor().r, 1.0f, 1e-4f);
    stage.Down(stage.Center());
    // One 0.05 s frame is shorter than the 0.1 s fade, so the red must be strictly between its
    // normal and pressed values.
    stage.world.Frame(0.05);
    float mid = g->canvasRendererColor().r;
    EXPECT_LT(mid, 1.0f);
    EXPECT_GT(mid, button->pressedColor.r);
    // This makes 0.15 s since the press, past the end of the fade, so the tint must rest exactly
    // on the pressed colour.
    stage.world.Frame(0.1);
    EXPECT_NEAR(g->canvasRendererColor().r, button->pressedColor.r, 1e-4f);
    stage.Up(stage.Center());
    stage.world.Frame(0.2);
    EXPECT_NEAR(g->canvasRendererColor().r, 1.0f, 1e-4f);
}

TEST_F(ButtonPointer, TheMouseHighlightsWhatItHovers) {
    button->fadeDuration = 0.0f;
    // Feeds a raw SDL mouse event to the input. SDL counts y down from the top and the stage
    // counts it up from the bottom, hence h - y. SDL_Event is a union, so the type decides whether
    // the motion or the button part is filled in.
    auto mouse = [&](Uint32 type, Vector2 s) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(s.x);
            e.motion.y = static_cast<int>(stage.h - s.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(s.x);
            e.button.y = static_cast<int>(stage.h - s.y);
        }
        stage.input.HandleEvent(e);
    };
    const Vector2 away = stage.Center({0, 600});
    mouse(SDL_MOUSEBUTTONDOWN, away);  // the mouse in use: a click somewhere else
    mouse(SDL_MOUSEBUTTONUP, away);
    stage.Frame();
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    mouse(SDL_MOUSEMOTION, stage.Center({100, 0}));
    stage.Frame();
    EXPECT_EQ(button->currentState(), SelectionState::Highlighted);
    EXPECT_NEAR(button->tintedGraphic()->canvasRendererColor().r, button->highlightedColor.r, 1e-4f);
    mouse(SDL_MOUSEBUTTONDOWN, stage.Center({100, 0}));
    stage.Frame();
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    mouse(SDL_MOUSEBUTTONUP, stage.Center({100, 0}));
    stage.Frame();
    EXPECT_EQ(clicks, 1) << "the mouse clicks like a finger";
    // After the click the pointer still hovers, so the highlight goes only once the mouse moves
    // off.
    mouse(SDL_MOUSEMOTION, away);
    stage.Frame();
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
}

TEST(UIClickPath, ClicksAnActiveInteractableButtonAtItsCentre) {
    Stage stage;
    int clicks = 0;
    GameObject* panel = stage.Box("Panel", nullptr, {0, -300}, {1000, 600})->gameObject();
    // The position is relative to the panel's centre: (200, 100) in a panel at (0, -300) puts the
    // button at (200, -200), so Click has to work out the centre through the parent.
    stage.ButtonBox("Start", panel, {200, 100}, {300, 120}, &clicks);
    stage.world.Commit();
    stage.PastTapGuard();
    std::string error;
    EXPECT_TRUE(stage.ui->Click("/Canvas/Panel/Start", error)) << error;
    // No frame is run by the test in between: the click has been delivered by the time Click
    // returns.
    EXPECT_EQ(clicks, 1);
}

TEST(UIClickPath, ACoveredButtonIsNotClickedAndTheCoverIsNamed) {
    Stage stage;
    int clicks = 0;
    stage.ButtonBox("Start", nullptr, {0, 0}, {300, 120}, &clicks);
    // Popup comes after Start under the same root, so its half-clear Dim lies over the button and
    // takes the pointer.
    GameObject* popup = stage.world.CreateGameObject("Popup", &stage.root->transform());
    popup->AddComponent<RectTransform>()->Stretch();
    stage.Box("Dim", popup, {0, 0}, {1080, 1920}, {0, 0, 0, 0.5f});
    stage.world.Commit();
    stage.PastTapGuard();
    std::string error;
    EXPECT_FALSE(stage.ui->Click("/Canvas/Start", error));
    EXPECT_NE(error.find("covered by /Canvas/Popup/Dim"), std::string::npos) << error;
    EXPECT_EQ(clicks, 0);
    // A cover that lets pointers through does not count.
    auto* group = popup->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    stage.world.Commit();
    EXPECT_TRUE(stage.ui->Click("/Canvas/Start", error)) << error;
    EXPECT_EQ(clicks, 1);
}

TEST(UIClickPath, RefusesWhatCannotBeClicked) {
    Stage stage;
    int clicks = 0;
    // The four objects each break one condition for a click, and the buttons share one counter, so
    // a wrongly accepted click on any of them shows at the end.
    Button* off = stage.ButtonBox("Off", nullptr, {-300, 0}, {200, 100}, &clicks);
    Button* hidden = stage.ButtonBox("Hidden", nullptr, {300, 0}, {200, 100}, &clicks);
    stage.Box("Picture", nullptr, {0, 400}, {200, 100});
    stage.ButtonBox("Away", nullptr, {2000, 0}, {200, 100}, &clicks);
    stage.world.Commit();
    off->interactable = false;
    hidden->gameObject()->SetActive(false);
    stage.PastTapGuard();
    // Each path is paired with a piece of the message it must give. An inactive object is still
    // found by its path, so Hidden gets a different answer from Nothing.
    struct Case {
        const char* path;
        const char* fragment;
    } cases[] = {
        {"/Canvas/Nothing", "no object at \"/Canvas/Nothing\""},
        {"/Canvas/Off", "is not interactable"},
        {"/Canvas/Hidden", "is not active"},
        {"/Canvas/Picture", "has no Button or Toggle"},
        {"/Canvas/Away", "is off screen"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(stage.ui->Click(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(clicks, 0);
}

// A button shown under a finger: a tap within its first 0.3 s of real time is ignored,
// one after it clicks. Taps come down and up in one frame, `after` seconds after the show.
TEST(UITapGuard, AButtonJustShownIgnoresTapsForItsFirstMoment) {
    // The times lie on both sides of the 0.3 s limit: 0.25 is still ignored and 0.4 clicks. Each
    // case gets a new stage, so no earlier show or click can affect it.
    struct Case {
        double after;
        bool clicks;
    } cases[] = {{0.0, false}, {0.1, false}, {0.25, false}, {0.4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Stage stage;
        int clicks = 0;
        Button* button = stage.ButtonBox("Restart", nullptr, {0, 0}, {400, 200}, &clicks);
        stage.world.Commit();
        button->gameObject()->SetActive(false);
        stage.Seconds(1.0);  // long after the world started: only the show counts
        button->gameObject()->SetActive(true);
        stage.Seconds(c.after);
        stage.Down(stage.Center());
        stage.Up(stage.Center());
        stage.Frame();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        // True in every case: an ignored tap never presses the button, and an accepted one has
        // already been released in the same frame.
        EXPECT_FALSE(button->isPressed());
    }
}

TEST(UITapGuard, APressBegunInTheGuardDoesNotClickWhenReleasedAfterIt) {
    Stage stage;
    int clicks = 0;
    Button* button = stage.ButtonBox("Restart", nullptr, {0, 0}, {400, 200}, &clicks);
    stage.world.Commit();
    // 0.1 s is inside the 0.3 s guard, so the press that follows is not taken.
    stage.Seconds(0.1);
    stage.Down(stage.Center());
    stage.Frame();
    EXPECT_FALSE(button->isPressed()) << "the press falls through unanswered";
    // The guard is over by the time the finger lifts, but the release has no accepted press to
    // complete.
    stage.Seconds(0.5);
    stage.Up(stage.Center());
    stage.Frame();
    EXPECT_EQ(clicks, 0);
    stage.Tap(stage.Center());
    EXPECT_EQ(clicks, 1) << "the next tap clicks";
}

// The guard restarts whenever the button is shown again (its own object or its parent
// reactivated), not when only the component or its interactable flag comes back on.
TEST(UITapGuard, ShowingAgainRestartsTheGuardButComingAliveInSightDoesNot) {
    Stage stage;
    int clicks = 0;
    GameObject* panel = stage.Box("Panel", nullptr, {0, 0}, {800, 800})->gameObject();
    Button* button = stage.ButtonBox("Restart", panel, {0, 0}, {400, 200}, &clicks);
    stage.world.Commit();
    // One way of taking the button away and bringing it back, and whether a tap straight
    // afterwards should count.
    struct Step {
        const char* what;
        std::function<void()> hideAndShow;
        bool clicksAtOnce;
    } steps[] = {
        {"panel hidden and shown", [&] { panel->SetActive(false); panel->SetActive(true); }, false},
        {"button hidden and shown",
         [&] {
             // Off and on with no frame between: the guard must restart even though no frame ever
             // saw the button hidden.
             button->gameObject()->SetActive(false);
             button->gameObject()->SetActive(true);
         },
         false},
        {"component disabled and enabled", [&] { button->enabled(false); stage.Frame(); button->enabled(true); }, true},
        {"interactable off and on",
         [&] {
             button->interactable = false;
             // Gives the button a whole frame in its disabled state, so that coming back from it
             // is a real change and still does not restart the guard.
             stage.Frame();
             button->interactable = true;
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The steps share one stage, so any guard left from the step before must run out first;
        // otherwise it could be mistaken for one started by this step.
        stage.PastTapGuard();
        step.hideAndShow();
        clicks = 0;
        stage.Down(stage.Center());
        stage.Up(stage.Center());
        stage.Frame();
        EXPECT_EQ(clicks, step.clicksAtOnce ? 1 : 0);
        // Once any new guard has passed, the same tap must click whichever way the button came
        // back, adding one to the count: 1 becomes 2, or 0 becomes 1.
        stage.PastTapGuard();
        stage.Down(stage.Center());
        stage.Up(stage.Center());
        stage.Frame();
        EXPECT_EQ(clicks, step.clicksAtOnce ? 2 : 1);
    }
}

// The script's click and clickable answer as a finger would be answered, and say why.
TEST(UITapGuard, ClickByPathRefusesAButtonJustShown) {
    Stage stage;
    int clicks = 0;
    stage.ButtonBox("Restart", nullptr, {0, 0}, {400, 200}, &clicks);
    stage.world.Commit();
    stage.Seconds(0.1);
    std::string error;
    // 0.1 s of the 0.3 s guard has gone, which leaves about 0.2 s.
    EXPECT_NEAR(stage.ui->TapGuardLeft("/Canvas/Restart"), 0.2, 0.02);
    EXPECT_FALSE(stage.ui->Click("/Canvas/Restart", error));
    EXPECT_NE(error.find("has only just appeared"), std::string::npos) << error;
    EXPECT_EQ(clicks, 0);
    // The same call succeeds after the wait, so the guard was the only reason for the refusal.
    stage.PastTapGuard();
    EXPECT_TRUE(stage.ui->Click("/Canvas/Restart", error)) << error;
    EXPECT_EQ(clicks, 1);
}

}  // namespace
