#pragma once
// One day of the daily reward's calendar (prefab "DailyRewardDay" for an ordinary day;
// the prize day's block in "DailyRewardPanel"). Its state reads by shape and words as
// well as colour:
//   Upcoming  a plain light card, "Day N", the reward's picture and amount;
//   Today     raised (moved up kRaise and scaled kTodayScale), a gold card with a glow
//             behind and a "TODAY" ribbon: the day the buttons claim;
//   Claimed   a darker card with the picture greyed and a green tick badge with "CLAIMED".
// A skin day shows the stickman (imgModel, a SkeletonView) in that skin instead of a
// picture. The panel calls Init once per cell, then SetState whenever the calendar moves.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"

namespace Engine {
class SkeletonView;
class Text;
class UIImage;
}  // namespace Engine

class DailyRewardItem : public Engine::Component {
public:
    enum class State { Upcoming, Today, Claimed };

    // Level data.
    Engine::Ref<Engine::UIImage> imgFrame;  // the card; its sprite follows the state
    Engine::Ref<Engine::UIImage> imgIcon;   // coin or heart (hidden on a skin day)
    Engine::Ref<Engine::SkeletonView> imgModel;  // the stickman of a skin day (may be empty)
    Engine::Ref<Engine::Text> txtDay, txtAmount, txtBonus;
    Engine::Ref<Engine::GameObject> objClaimed, objToday, objGlow;  // objGlow: the light behind today's card
    std::string spriteUpcoming = "home/daily_cell";
    std::string spriteToday = "home/daily_cell_today";
    std::string spriteClaimed = "home/daily_cell_claimed";

    static constexpr float kRaise = 14.0f;      // canvas units today's card stands up
    static constexpr float kTodayScale = 1.06f;

    // "Day {day}", the picture `sprite` (coins and lives) or the stickman in skin
    // `skinId` (skinId > 0), "+{amount}" when amount > 0, and the extras' text.
    void Init(int day, const std::string& sprite, int amount, int skinId, const std::string& bonus);
    void SetState(State state);
    State state() const { return mState; }

private:
    State mState = State::Upcoming;
    bool mHasBase = false;
    Engine::Vector2 mBase;  // anchored position before any raise
};
