// CustomToggleSlider: the knob's place and colour and the per-state objects follow the
// toggle's value, from the start and through clicks.
#include "ui/CustomToggleSlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiStage.h"

using namespace Engine;
using Utilities::Components::CustomToggleSlider;

namespace {

const Color kOn{0.2f, 0.78f, 0.35f, 1};
const Color kOff{0.65f, 0.69f, 0.75f, 1};
// Differs from both state colours, so a knob still in this colour shows that nothing restyled it.
const Color kKnobStart{0.1f, 0.2f, 0.3f, 1};

// Each switch defaults to on, so a test names only what it turns off; `{.knob = false}` still
// leaves content and colour enabled.
struct SliderOptions {
    bool startOn = true;
    bool content = true;
    bool color = true;
    bool knob = true;
};

// A 200 x 96 switch at the screen's centre: a knob 76 across that moves 52 each way,
// an "On" and an "Off" object.
struct SliderStage {
    UiTest::Stage stage;
    CustomToggleSlider* slider = nullptr;
    RectTransform* knob = nullptr;
    GameObject* onObj = nullptr;
    GameObject* offObj = nullptr;
    // Values passed to onValueChanged, in order. The constructor adds the listener after setting
    // the start state, so that state is not in the list.
    std::vector<bool> heard;

    explicit SliderStage(SliderOptions o = {}) {
        UIImage* track = stage.Box("Switch", nullptr, {0, 0}, {200, 96});
        UIImage* k = stage.Box("Knob", track->gameObject(), {0, 0}, {76, 76}, kKnobStart);
        // The knob lies over the track, and the toggle sits on the track. With the knob out of the
        // hit test, a tap on it lands on the track.
        k->raycastTarget = false;
        knob = k->gameObject()->GetComponent<RectTransform>();
        onObj = stage.Element("On", track->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-36, 0}, {90, 60})->gameObject();
        offObj = stage.Element("Off", track->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {36, 0}, {90, 60})->gameObject();
        slider = track->gameObject()->AddComponent<CustomToggleSlider>();
        if (o.knob) slider->toggleTransform = knob;
        // At 52 the 76-wide knob spans 14 to 90, 10 short of the track's right edge at 100; -52
        // mirrors that on the left.
        slider->onPosition = {52, 0};
        slider->offPosition = {-52, 0};
        slider->enableOnOffContent = o.content;
        slider->onObject = onObj;
        slider->offObject = offObj;
        slider->enableOnOffColor = o.color;
        slider->onColor = kOn;
        slider->offColor = kOff;
        slider->SetIsOnWithoutNotify(o.startOn);
        // The listener holds `this`, so a SliderStage has to stay where it was built; copying or
        // moving it would leave the listener writing to the old object.
        slider->onValueChanged.push_back([this](bool on) { heard.push_back(on); });
        stage.world.Commit();
        stage.Frame();
    }
    Color KnobColor() const { return knob->GetComponent<UIImage>()->color; }
    // Holds only for a slider with its knob, colour and content all enabled; the tests that turn
    // one off check the parts one by one.
    void ExpectLook(bool on, const std::string& what) {
        EXPECT_EQ(slider->isOn(), on) << what;
        EXPECT_EQ(knob->anchoredPosition(), on ? Vector2(52, 0) : Vector2(-52, 0)) << what;
        EXPECT_EQ(KnobColor(), on ? kOn : kOff) << what;
        EXPECT_EQ(onObj->activeSelf(), on) << what;
        EXPECT_EQ(offObj->activeSelf(), !on) << what;
    }
};

TEST(CustomToggleSlider, KnobAndContentFollowTheValueThroughClicks) {
    for (bool startOn : {true, false}) {
        const std::string start = startOn ? "started on" : "started off";
        SliderStage s({.startOn = startOn});
        s.ExpectLook(startOn, start);
        // Tap the track away from the knob, then on the knob: both reach the switch.
        s.stage.Tap(s.stage.Center({startOn ? -60.0f : 60.0f, 0}));
        s.ExpectLook(!startOn, start + ", one tap");
        // The knob's position is read after the first tap, so this tap follows it to its new side:
        // -52 after starting on, 52 after starting off.
        s.stage.Tap(s.stage.Center(s.knob->anchoredPosition()));
        s.ExpectLook(startOn, start + ", two taps");
        EXPECT_EQ(s.heard, (std::vector<bool>{!startOn, startOn})) << start;
        // Set from code (a screen applying a stored setting).
        s.slider->isOn(!startOn);
        s.ExpectLook(!startOn, start + ", set from code");
    }
}

TEST(CustomToggleSlider, SwitchesLeaveAloneWhatTheyDoNotEnable) {
    {
        SliderStage s({.content = false, .color = false});
        s.stage.Tap(s.stage.Center());
        EXPECT_FALSE(s.slider->isOn());
        EXPECT_EQ(s.knob->anchoredPosition(), (Vector2{-52, 0})) << "the knob always moves";
        EXPECT_EQ(s.KnobColor(), kKnobStart);
        // Both objects were created active and content switching is off, so both stay active
        // whatever the value is.
        EXPECT_TRUE(s.onObj->activeSelf());
        EXPECT_TRUE(s.offObj->activeSelf());
    }
    {
        // Without a knob the colour has nowhere to go; the content still switches.
        SliderStage s({.knob = false});
        s.stage.Tap(s.stage.Center());
        EXPECT_FALSE(s.slider->isOn());
        // Still where Box placed it: neither 52 nor -52 was applied.
        EXPECT_EQ(s.knob->anchoredPosition(), (Vector2{0, 0}));
        EXPECT_EQ(s.KnobColor(), kKnobStart);
        EXPECT_FALSE(s.onObj->activeSelf());
        EXPECT_TRUE(s.offObj->activeSelf());
    }
}

TEST(CustomToggleSlider, RestylesWhenEnabledAfterAChangeWhileDisabled) {
    SliderStage s;
    s.slider->enabled(false);
    s.slider->isOn(false);
    EXPECT_EQ(s.knob->anchoredPosition(), (Vector2{52, 0})) << "not listening while disabled";
    s.slider->enabled(true);
    // Nothing changes the value between enabling and this check, so enabling itself has to apply
    // the stored value.
    s.ExpectLook(false, "enabled again");
}

}  // namespace
