#pragma once
// The local ad service's full-screen "video", put on screen while LocalAdService shows
// one: a dark backdrop, the advertisement (a sliding colour gradient, bubbles rising, a
// bouncing mascot, a big title and a call to action), the countdown "Reward in N" in
// real seconds, a progress bar, and a close button at the top right once the service
// offers it. Closing before the countdown ends pays nothing; at the end the reward is
// earned and closing only hides the video (a player who does nothing is closed by the
// service after its end card). A tap anywhere on the advertisement clicks the ad.
//
// The host makes one when the services start (Create): a persistent object with its own
// screen canvas at kSortingOrder, above every canvas of the game. While a video shows,
// it takes every pointer on the screen, so nothing underneath is pressed, and touch
// controls see the pointer over the UI. The game itself pauses (time scale 0) while it waits for
// a video; this screen follows the service's real-time clock (video().elapsed), so it
// counts down and moves while the game stands still. It reads the video in LateUpdate,
// so a video asked for in a frame covers that frame's picture.
//
// Object paths, stable for scripts (`click /AdVideoScreen/Video/Close`):
//   /AdVideoScreen                   this component and the canvas (always active)
//   /AdVideoScreen/Video             everything drawn; active only while a video shows
//   /AdVideoScreen/Video/Body        the advertisement; a Button whose click is ClickVideo
//   /AdVideoScreen/Video/Countdown   the pill with the "Reward in N" label (Label)
//   /AdVideoScreen/Video/Close       the close Button (CloseVideo); active once offered
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class GameObject;
class LocalAdService;
class RectTransform;
class Text;
class UIImage;
class World;

class AdVideoScreen : public Component {
public:
    static constexpr const char* kObjectName = "AdVideoScreen";
    static constexpr int kSortingOrder = 30000;

    // What the advertisement says (read when the screen is built, at Awake).
    std::string title = "Bubble Bay";
    std::string tagline = "Pop, match and relax!";
    std::string callToAction = "PLAY FREE";

    // The screen on its own persistent object and canvas; it joins the frame at the next
    // commit point, hidden until a video shows.
    static AdVideoScreen* Create(World& world);

    // "Reward in N" with N the whole seconds left, rounded up; "Reward earned!" once
    // the reward is earned.
    static std::string CountdownText(double secondsLeft, bool rewardEarned);

    // Whether the video is on screen now.
    bool showing() const;

    void Awake() override;
    void LateUpdate() override;

private:
    static constexpr int kBubbleCount = 7;

    void Build();
    void Follow(LocalAdService& ads);
    // Moves the advertisement to where it is `elapsed` video seconds in.
    void Animate(double elapsed);
    void OnClose();
    void OnBodyClicked();

    bool mBuilt = false;
    Ref<GameObject> mVideo;
    Ref<RectTransform> mRoot;       // the canvas's rectangle: the screen in canvas units
    Ref<RectTransform> mBody;
    Ref<RectTransform> mGradient;
    Ref<RectTransform> mBubbles[kBubbleCount];
    Ref<RectTransform> mMascot;
    Ref<RectTransform> mTitle;
    Ref<RectTransform> mCallToAction;
    Ref<UIImage> mCountdownPill;
    Ref<Text> mCountdown;
    Ref<UIImage> mProgress;
    Ref<GameObject> mClose;
    double mClickedAt = -1.0;  // video seconds of the last tap on the ad (its feedback)
};

}  // namespace Engine
