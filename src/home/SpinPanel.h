#pragma once
// The spin wheel (prefab "SpinPanel"), a panel of the home screen. A free spin every 8
// hours (Config::lastSpinFree, 2021-epoch seconds) and, while it is not due, up to
// kVideoSpinsPerDay spins a day for a watched video (Config::spinCountInDay, cleared on
// a new local day by Config::ChecNewDay when the panel opens). A spin draws a slot by
// the slots' rates (Randomize, the seeded random source), turns the wheel onto it with
// ticks as each slot passes the pointer, plays the win sound after kPrizeDelay and hands
// the prize to SpinMorePanel (MainPanel::ShowSpinMorePanel), which pays it; when that
// closes, ShowSpinCount refreshes the milestone bar and opens SpinBonusPanel when the
// spin count has just reached a milestone.
//
// The turn from the slot under the pointer `cur` to the drawn slot `t` of n slots is
// TurnAngle: s = -360 / n in integer division (clockwise), s * (t - cur) forward, or
// s * (n + t - cur) past slot 0, or a full turn -360 when t == cur; then two more full
// turns (-720), every turn performed, over kTurnSeconds, easing out. Slot i sits
// i * 360 / n degrees counter-clockwise from the pointer on the wheel's art.
//
// The countdown reads the wall clock once (at the first opening of the panel in a home
// visit, and at a free spin) and then runs on the unscaled game clock, so moving the
// device's clock while the home screen is up does not move it; the next visit reads it
// again.
//
// Its data files are spin_items.json and spin_milestones.json (SpinTable); a table that
// is missing or malformed, or whose slot count is not the wheel's, is reported once by
// file and field and the panel is unusable: the home screen hides its button and never
// opens it (Usable()).
#include <optional>
#include <string>
#include <vector>

#include "home/SpinData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TextAsset.h"
#include "platform/tween/Tween.h"

namespace Engine {
class SkeletonView;
class Text;
class UIImage;
}  // namespace Engine
namespace Utilities::Components {
class SimpleTMPButton;
}
class SpinUIItem;

class SpinPanel : public Engine::Component {
public:
    using Button = Utilities::Components::SimpleTMPButton;

    // ---- Level data ----------------------------------------------------------------
    Engine::Ref<Button> btnBack, btnSpinAds, btnSpinFree;
    Engine::Ref<Engine::Text> txtInfoSpinFree;       // the countdown; its parent is the countdown's holder
    Engine::Ref<Engine::GameObject> groupInfoSpin;   // shown while the wheel stands still
    Engine::Ref<Engine::GameObject> spin;            // the wheel, which turns
    std::string spinActive = "spin_start";               // sounds: a spin starts,
    std::string spinning = "whoosh";                 //   the wheel is set going,
    std::string spinWin = "spin_win";                //   it has stopped on the prize
    std::string spinTick = "spin_tick";              //   a slot passes the pointer
    Engine::TextAsset spinItemsText, spinMileStonesText;
    std::vector<Engine::Ref<SpinUIItem>> spinUIItems;  // one per slot, in slot order
    std::vector<std::string> imgMileStoneRewards;      // sprite names by prize type - 1
    std::vector<Engine::Ref<Engine::UIImage>> imgMileStoneIcons;  // one per milestone
    std::vector<Engine::Ref<Engine::Text>> txtMileStoneValues, txtMileStones;
    Engine::Ref<Engine::Text> txtSpinCount, txtSpinCountInday;
    Engine::Ref<Engine::GameObject> imgSpinCount;      // the marker that slides along the bar
    Engine::Ref<Engine::UIImage> imgSpinCountBar;      // the bar, a filled image
    Engine::Ref<Engine::SkeletonView> modelCharacter1, modelCharacter2;

    // ---- Constants -----------------------------------------------------------------
    static constexpr int kVideoSpinsPerDay = 5;
    static constexpr int kShownSpinCountCap = 20;
    static constexpr float kTurnSeconds = 4.0f;
    static constexpr float kPrizeDelay = 5.0f;    // seconds from the start of a turn to the prize
    static constexpr float kExtraTurns = -720.0f;  // two full turns more, clockwise
    static constexpr float kFade = 0.35f;
    static constexpr float kMarkerY = 84.0f;
    static constexpr const char* kCountdownPrefix = "Free Spin in:\n";

    // ---- State ---------------------------------------------------------------------
    std::vector<SpinItem> spinItems;
    std::vector<SpinMileStone> spinMileStones;
    int lastSpinFree = 0;       // copy of Config::lastSpinFree
    int startTime = 0;          // 2021-epoch seconds when the copy was taken
    float mainPanelTime = 0.0f;  // unscaled game clock at that moment
    int currentIndexSlot = 0;   // the slot under the pointer

    // Degrees to turn the wheel from slot `cur` to slot `t` of `n`, before the extra turns.
    static int TurnAngle(int n, int cur, int t);
    // Seconds until the free spin, as the countdown counts them.
    int RemainingSeconds() const;

    // Both tables read and matching the wheel (read once; faults logged once).
    bool Usable();
    // The counters, the bar and its marker, the day's video spins; opens the spin bonus
    // when the count has just reached a milestone not yet claimed.
    void ShowSpinCount();
    void SpinFree();
    void SpinAds();
    void Close();
    // True while the wheel turns (from the draw to the prize offer).
    bool turning() const { return mTurning; }
    // The slot of the turn under way or of the last one; -1 before any.
    int drawnSlot() const { return mDrawn; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FirstOpening();
    void StartTurn();
    Engine::Routine IESpin(int t);
    void ShowModels();
    void PlayOnce(const std::string& clip);
    void SetCountdown(int remaining);

    bool mTried = false;
    bool mUsable = false;
    bool mCloseNow = false;
    bool mInitialized = false;
    bool mTurning = false;
    bool mClosing = false;
    bool mLocked = false;   // this panel showed the lock screen
    bool mRequesting = false;  // a video for a spin is on
    int mDrawn = -1;
    int mTickSlot = 0;         // slots passed since the turn began
    float mTurnStart = 0.0f;   // the wheel's rotation when the turn began
    int mShownRemaining = -2;  // what the countdown shows (-1: the free button)
    Engine::Tween mFade;
    Engine::Tween mTurn;
    Engine::Tween mBarFill, mMarkerMove;
};
