// The spin wheel and its follow-ups on the shipped home screen: the data files and their
// errors, the turn's angle and where the wheel stops, the free spin every 8 hours of the
// wall clock, the day's video spins, the prize paid once or doubled by a watched video,
// a skin prize, the milestone bonus shown once, and a broken table that leaves the home
// usable without the wheel.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <algorithm>
#include <fstream>
#include <optional>

#include "core/Config.h"
#include "home/HomeStage.h"
#include "home/LocalClock.h"
#include "home/SpinBonusPanel.h"
#include "home/SpinMorePanel.h"
#include "home/SpinPanel.h"
#include "home/SpinTable.h"
#include "home/SpinWheelImage.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "ui/SimpleTMPButton.h"

namespace SpinPanelTests {

namespace fs = std::filesystem;
using SpinOutcome = Engine::LocalAdService::ShowOutcome;

constexpr const char* kSpinPanel = "/SpinPanel";
constexpr const char* kSpinButton = "/Canvas/Home/Bottom/Row/Spin";
constexpr const char* kSpinNoti = "/Canvas/Home/Bottom/Row/Spin/Noti";
constexpr const char* kWheel = "/SpinPanel/Card/Wheel/Disc";
constexpr const char* kFree = "/SpinPanel/Card/Info/SpinFree";
constexpr const char* kAds = "/SpinPanel/Card/Info/SpinAds";
constexpr const char* kToday = "/SpinPanel/Card/Info/SpinAds/Today";
constexpr const char* kCountdown = "/SpinPanel/Card/Info/Countdown";
constexpr const char* kCountdownText = "/SpinPanel/Card/Info/Countdown/Text";
constexpr const char* kBack = "/SpinPanel/Card/Header/Close";
constexpr const char* kMore = "/SpinMorePanel";
constexpr const char* kMoreValue = "/SpinMorePanel/Card/Value";
constexpr const char* kMoreDouble = "/SpinMorePanel/Card/WatchAds";
constexpr const char* kMoreSingle = "/SpinMorePanel/Card/NoThanks";
constexpr const char* kBonus = "/SpinBonusPanel";
constexpr const char* kBonusClaim = "/SpinBonusPanel/Card/Claim";

std::string SpinFileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The slots of the shipped wheel with every rate 0 but slot `winner`'s: the draw is known.
std::string SpinRigged(int winner) {
    // Types and values stay as shipped, so a test can rely on the real prize of the slot it picks.
    // `winner` must be a valid index: any other value leaves every rate at 0, which the table's
    // own checks reject.
    nlohmann::json slots = HomeTest::ReadJson(fs::path(STICKDUO_ASSET_DIR) / "data" / "spin_items.json");
    for (size_t i = 0; i < slots.size(); ++i) slots[i]["rate"] = static_cast<int>(i) == winner ? 1 : 0;
    return slots.dump();
}

// The shipped home at level 3 (nothing opens by itself: no rescue skin of level 2 is
// offered), with a set wall clock; `slots`
// replaces the wheel's data file when given.
struct SpinStage : HomeTest::HomeStage {
    explicit SpinStage(const std::string& slots = "", const std::string& milestones = "")
        : HomeTest::HomeStage(), clock("UTC0") {
        // The base class has already set up the game folder, so these writes replace files inside
        // it. Each stream is a temporary that closes at the end of its statement, which puts the
        // text on disk before a scene can load it.
        if (!slots.empty()) std::ofstream(game / "data" / "spin_items.json") << slots;
        if (!milestones.empty()) std::ofstream(game / "data" / "spin_milestones.json") << milestones;
        // A fixed start time lets the tests state exact stamps and countdowns. Tests that need
        // another moment set or advance this clock after the stage is built.
        clock.Set(2027, 1, 2, 10, 0, 0);
        Config::currentScene("Level 3");
        Config::lastScene("Level 3");
    }
    SpinPanel* Wheel() const { return Get<SpinPanel>(kSpinPanel); }
    // Arrive makes a new home visit, so Open also serves for coming back on a later day. A failed
    // ASSERT in this and the other helpers ends the helper only, and the calling test runs on.
    void Open() {
        Arrive();
        Click(kSpinButton);
        Frames(2);
        ASSERT_TRUE(Active(kSpinPanel));
    }
    // A spin through to its prize offer (5 s of game time and the offer's fade).
    void Turn(const std::string& button) {
        // Meant for the free spin: the wheel must be turning one frame after the press, whereas a
        // video spin starts only once its video has ended. The video tests wait with RunUntil
        // instead.
        Click(button);
        Frame();
        ASSERT_TRUE(Wheel()->turning());
        Seconds(5.2, 0.05);
        ASSERT_FALSE(Wheel()->turning());
        Frames(2);
        ASSERT_TRUE(Active(kMore));
    }
    // Takes the single prize once its button shows, and waits for the offer to go.
    void TakeSingle() {
        // The single-prize button appears about 2 s after a coin or life offer opens and at once
        // for a skin, so 3 s covers both. The second wait covers the offer's fade.
        ASSERT_TRUE(RunUntil([this] { return Active(kMoreSingle); }, 3.0));
        Click(kMoreSingle);
        ASSERT_TRUE(RunUntil([this] { return !Active(kMore); }, 2.0));
    }
    // The wheel's slot whose view is nearest straight above the wheel's centre.
    int SlotUnderPointer() const {
        // Slots below the centre have to be left out: with slot 0 at the top, slot 4 lies straight
        // below it at the same x and would tie on horizontal distance alone. The result is -1 if
        // no slot lies above the centre.
        Engine::Vector3 centre = Get<Engine::RectTransform>(kWheel)->WorldCenter();
        int best = -1;
        float bestX = 1e9f;
        for (int i = 0; i < 8; ++i) {
            Engine::Vector3 c = Get<Engine::RectTransform>(std::string(kWheel) + "/Slot" + std::to_string(i))->WorldCenter();
            if (c.y > centre.y && std::fabs(c.x - centre.x) < bestX) {
                bestX = std::fabs(c.x - centre.x);
                best = i;
            }
        }
        return best;
    }
    // The angle is not wrapped to one turn. It goes on falling from spin to spin, for example from
    // -945 to -2025, so tests can count whole turns as well as the resting place.
    float WheelAngle() const { return Find(kWheel)->transform().localRotation(); }
    // Asks the button component for its own state instead of asking whether the object shows, so
    // the answer is still useful while the free spin has taken the button's place.
    bool AdsEnabled() const {
        auto* b = Get<Utilities::Components::SimpleTMPButton>(kAds);
        return b && b->active();
    }
    HomeTest::LocalClock clock;
};

// ---- The data files ------------------------------------------------------------------

TEST(SpinTable, TheShippedWheelIsFairWithARareSkinNotFirst) {
    const fs::path data = fs::path(STICKDUO_ASSET_DIR) / "data";
    std::string error;
    auto slots = SpinTable::ParseItems(SpinFileText(data / "spin_items.json"), "data/spin_items.json", error);
    ASSERT_TRUE(slots) << error;
    auto stones = SpinTable::ParseMileStones(SpinFileText(data / "spin_milestones.json"), "data/spin_milestones.json", error);
    ASSERT_TRUE(stones) << error;
    ASSERT_EQ(slots->size(), 8u) << "the wheel's art has eight slices";
    int total = 0, skin = 0, most = 0;
    for (const SpinItem& s : *slots) {
        total += s.rate;
        if (s.type == SpinPrize::kSkin) skin += s.rate;
        most = std::max(most, s.rate);
        EXPECT_GT(s.rate, 0) << "every slot can be won";
    }
    // When a skin is drawn but every skin is owned, the slot before it pays instead. Slot 0 has
    // none before it, so a skin there would have nothing to fall back on.
    EXPECT_NE(slots->front().type, SpinPrize::kSkin);
    EXPECT_GT(skin, 0);
    // Multiplying keeps the share in whole numbers, with no rounding from a division. With rates
    // adding up to 100, a skin rate of 5 passes (5 x 20 = 100) and 6 fails; in the line below, 33
    // passes (99) and 34 fails (102).
    EXPECT_LE(skin * 20, total) << "a skin at most one spin in twenty";
    EXPECT_LE(most * 3, total) << "no slot wins a third of the spins";
    EXPECT_EQ(stones->back().id, SpinPanel::kShownSpinCountCap) << "the bar ends where the shown count stops";
}

TEST(SpinTable, AMalformedTableNamesTheFileAndTheField) {
    // A valid coin slot that goes in front of most bad entries, so the index in the message must
    // be [1] and the fault can only come from the second entry. Those tables are also far short of
    // eight slots, yet the entry's own fault is what has to be reported.
    const std::string coins = R"({"type": 1, "value": 100, "rate": 5})";
    struct Case {
        bool slots;  // else milestones
        std::string text;
        const char* fault;
    } cases[] = {
        {true, "[{ not json", "not valid JSON"},
        {true, R"({"slots": []})", "expected an array"},
        {true, "[" + coins + "]", "has 1 slots"},
        {true, "[" + coins + R"(, {"type": 4, "value": 1, "rate": 1}])", "[1].type: is 4"},
        {true, "[" + coins + R"(, {"type": 1, "value": 0, "rate": 1}])", "[1].value: is 0"},
        {true, "[" + coins + R"(, {"type": 2, "value": "two", "rate": 1}])", "[1].value: is \"two\""},
        {true, "[" + coins + R"(, {"type": 1, "value": 5, "rate": -2}])", "[1].rate: is -2"},
        {true, "[" + coins + R"(, {"type": 1, "value": 5, "rat": 2}])", "[1].rat: unknown field"},
        {true, R"([{"type": 3, "rate": 1}, )" + coins + "]", "[0].type: the first slot is not a skin"},
        {true, R"([{"type": 1, "value": 5, "rate": 0}, {"type": 2, "value": 1, "rate": 0}])", "every rate is 0"},
        {false, "[]", "has no milestones"},
        {false, R"([{"id": 5, "rewards": []}])", "[0].rewards: missing or empty"},
        {false, R"([{"id": 5, "rewards": [{"type": 1, "value": 9}]}, {"id": 5, "rewards": [{"type": 1, "value": 9}]}])",
         "[1].id: is 5; expected more than the previous milestone's 5"},
        {false, R"([{"id": 1, "rewards": [{"type": 2, "value": 1}]}])", "[0].id: is 1; the last milestone"},
        {false, R"([{"id": 4, "rewards": [{"type": 1}]}])", "[0].rewards[0].value: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* file = c.slots ? "data/spin_items.json" : "data/spin_milestones.json";
        std::string error;
        // The two parsers return different optional types, so each result is reduced to whether it
        // holds a value. The error text then has to carry the details.
        const bool read = c.slots ? SpinTable::ParseItems(c.text, file, error).has_value()
                                  : SpinTable::ParseMileStones(c.text, file, error).has_value();
        EXPECT_FALSE(read);
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the file's name, not merely that it contains it.
        EXPECT_EQ(error.rfind(std::string(file) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// ---- The turn ------------------------------------------------------------------------------

TEST(SpinTurn, TheAngleTurnsClockwiseOntoTheDrawnSlotWithTwoMoreTurns) {
    // The steps forward are (t - cur + n) mod n, with a full turn when that is 0, times 360 / n
    // cut to a whole degree. From 3 to 1 of 8: 6 x 45 + 720 = 990. From 5 to 2 of 7: 4 x 51 + 720
    // = 924, so the slice is cut down before it is multiplied.
    struct Case {
        int n, cur, t, turn;  // turn: with the two extra turns
    } cases[] = {
        {8, 0, 3, -855}, {8, 3, 1, -990}, {8, 2, 2, -1080}, {8, 7, 0, -765}, {8, 0, 7, -1035}, {7, 0, 1, -771},
        {7, 5, 2, -924},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " slots, " + std::to_string(c.cur) + " to " + std::to_string(c.t));
        EXPECT_EQ(SpinPanel::TurnAngle(c.n, c.cur, c.t) + static_cast<int>(SpinPanel::kExtraTurns), c.turn);
    }
}

TEST(SpinTurn, TheWheelStopsWithTheDrawnSlotUnderThePointerAndTicksOnTheWay) {
    SpinStage s(SpinRigged(5));
    s.Open();
    EXPECT_EQ(s.SlotUnderPointer(), 0) << "slot 0 starts under the pointer";
    s.Click(kFree);
    s.Frame();
    EXPECT_TRUE(s.Active("/LockScreen")) << "nothing is pressed while the wheel turns";
    EXPECT_FALSE(s.Active("/SpinPanel/Card/Info"));
    std::vector<Engine::SoundHandle> ticks;
    std::vector<float> angles;
    for (int i = 0; i < 300; ++i) {
        s.Frame();
        angles.push_back(s.WheelAngle());
        // Handles are gathered frame by frame, each stored once, because Playing() lists only what
        // sounds at that moment. A single count at the end would miss ticks that had already
        // finished.
        for (const Engine::SoundHandle& h : s.sound.Playing())
            if (h.clip() && h.clip()->name() == "spin_tick" && std::find(ticks.begin(), ticks.end(), h) == ticks.end())
                ticks.push_back(h);
    }
    EXPECT_FLOAT_EQ(s.WheelAngle(), -945.0f) << "-45 x 5, then two more turns";
    EXPECT_EQ(s.SlotUnderPointer(), 5);
    EXPECT_EQ(s.Wheel()->drawnSlot(), 5);
    // It eases out: the first second covers far more than the last.
    EXPECT_GT(angles[0] - angles[59], 4.0f * (angles[179] - angles[239]));
    // The turn covers 945 / 45 = 21 slots. The bound is kept lower than that because the test
    // wants ticking along the way, not an exact count.
    EXPECT_GE(ticks.size(), 15u) << "about one tick per slot passed (21 slots)";
    s.Frames(10);
    EXPECT_TRUE(s.Active(kMore)) << "the prize offer after 5 s";
    EXPECT_FALSE(s.Active("/LockScreen"));
    EXPECT_EQ(s.TextAt(kMoreValue), "+2");

    // The next spin, for a video, from slot 5 onto slot 5: one whole turn and the two more.
    s.TakeSingle();
    // A fresh game holds 3 lives, and slot 5 pays 2 more.
    EXPECT_EQ(Config::currentLives(), 5);
    ASSERT_TRUE(s.WaitForVideo());
    s.services->ads().QueueShowOutcome(SpinOutcome::Watched);
    s.Click(kAds);
    ASSERT_TRUE(s.RunUntil([&] { return s.Wheel()->turning(); }, 8.0));
    ASSERT_TRUE(s.RunUntil([&] { return s.Active(kMore); }, 7.0));
    // Landing on the same slot again must still look like a spin: 360 + 720 = 1080 further, to
    // -2025. That is five whole turns and 225 degrees, the same resting place as -945, so slot 5
    // is under the pointer once more.
    EXPECT_FLOAT_EQ(s.WheelAngle(), -945.0f - 1080.0f);
    EXPECT_EQ(s.SlotUnderPointer(), 5);
}

// The turning disc is drawn as flat triangles and the still one as its picture: both must
// show the same slices in the same places, or the wheel would jump as it stops.
TEST(SpinTurn, TheTurningDiscLooksLikeItsPictureAtTheSameAngle) {
    SpinStage s;
    s.Open();
    s.Seconds(0.5);
    // An offscreen display with the software backend lets pixels be read back without a window.
    // Its size of 1080 x 1920 is also what the conversion from world to pixel positions below
    // relies on.
    auto display = Engine::Display::CreateOffscreen(1080, 1920, Engine::BackendChoice::Software);
    Engine::Renderer renderer(*display);
    renderer.AddOverlay([&s](Engine::DrawContext& ctx) { s.ui->Draw(ctx); }, 0);
    Engine::Transform& disc = s.Find(kWheel)->transform();
    auto* image = s.Get<SpinWheelImage>(kWheel);
    ASSERT_NE(image, nullptr);
    const float angle = -101.0f;
    // The disc counts as turning when its angle differs from the last drawn frame. The first
    // render at +3 degrees sets up that difference, the second draws triangles at the wanted
    // angle, and the third, with nothing moved, draws the picture. The drewGeometry checks confirm
    // which way each one went.
    disc.localRotation(angle + 3.0f);
    renderer.Render(*s.world);
    disc.localRotation(angle);
    renderer.Render(*s.world);
    ASSERT_TRUE(image->drewGeometry());
    const Engine::Image turning = display->ReadPixels();
    renderer.Render(*s.world);
    ASSERT_FALSE(image->drewGeometry());
    const Engine::Image still = display->ReadPixels();

    const Engine::Vector3 c = s.Get<Engine::RectTransform>(kWheel)->WorldCenter();
    const float radius = s.Get<Engine::RectTransform>(kWheel)->size().x * 0.5f;
    int compared = 0;
    for (int slot = 0; slot < 8; ++slot) {
        // Inside the slice (between the hub and the slot's picture) and in its outer band.
        for (float at : {0.45f, 0.95f}) {
            // Angles run counterclockwise from straight up, hence -sin for x and cos for y. At
            // -101 degrees slot 2 sits at 90 - 101 = -11, slightly to the right of the top.
            const float a = (static_cast<float>(slot) * 45.0f + angle) * std::numbers::pi_v<float> / 180.0f;
            const int x = static_cast<int>(std::lround(c.x - std::sin(a) * at * radius));
            // World y grows upwards while pixel rows count down from the top, so the row is taken
            // from the display's height.
            const int y = 1920 - static_cast<int>(std::lround(c.y + std::cos(a) * at * radius));
            SCOPED_TRACE("slot " + std::to_string(slot) + " at " + std::to_string(at));
            const Engine::Color p = still.GetPixel(x, y), q = turning.GetPixel(x, y);
            // 0.04 is about 10 steps of 255 in a channel. It forgives small differences between
            // the two ways of drawing, while a slice in the wrong place would show a neighbour's
            // colour.
            EXPECT_NEAR(p.r, q.r, 0.04f);
            EXPECT_NEAR(p.g, q.g, 0.04f);
            EXPECT_NEAR(p.b, q.b, 0.04f);
            if (at < 0.5f) {  // (the band is partly behind the stickmen at this angle)
                const Engine::Color want = image->sliceColors[static_cast<size_t>(slot)];
                EXPECT_NEAR(p.r, want.r, 0.04f) << "the picture shows the slot's colour there";
                EXPECT_NEAR(p.b, want.b, 0.04f);
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 16);
}

// ---- Free and video spins ---------------------------------------------------------------

TEST(SpinFree, OneFreeSpinThenNoneUntilEightHoursOfTheWallClock) {
    SpinStage s;
    s.Arrive();
    EXPECT_TRUE(s.Active(kSpinNoti)) << "a fresh install has its free spin";
    s.Click(kSpinButton);
    s.Frames(2);
    EXPECT_TRUE(s.Active(kFree));
    EXPECT_FALSE(s.Active(kAds));
    EXPECT_FALSE(s.Active(kCountdown));
    EXPECT_EQ(s.TextAt(kToday), "0/5");
    EXPECT_EQ(s.TextAt("/SpinPanel/Card/Progress/Marker/Count"), "0");

    s.Turn(kFree);
    // The expected stamp is the set time of 10:00:00, without the five seconds of game time that
    // the turn has used since.
    EXPECT_EQ(Config::lastSpinFree(), Config::Epoch2021Seconds(s.clock.At(2027, 1, 2, 10, 0, 0)));
    EXPECT_EQ(Config::spinCount(), 1);
    {
        // A second store opened on the same file sees what has reached the disk, not what the game
        // still holds in memory. The default of -1 tells a key that was never written from a
        // stored 0, and the braces drop this store before the game goes on.
        Engine::PreferenceStore disk;  // flushed at once
        ASSERT_TRUE(disk.Open(s.dir.Path() / "prefs.db"));
        EXPECT_EQ(disk.GetInt("SpinCount", -1), 1);
        EXPECT_EQ(disk.GetInt("LastSpinFree", -1), Config::lastSpinFree());
    }
    s.TakeSingle();
    EXPECT_FALSE(s.Active(kFree));
    EXPECT_TRUE(s.Active(kAds));
    EXPECT_TRUE(s.Active(kCountdown));
    // The turn and the offer took 7 to 8 s of the 8 hours.
    EXPECT_EQ(s.TextAt(kCountdownText).substr(0, 21), "Free Spin in:\n07:59:5") << s.TextAt(kCountdownText);
    s.Wheel()->SpinFree();  // a stray call while it is not due
    EXPECT_FALSE(s.Wheel()->turning());

    // The wall clock moved on while the home is up: the countdown runs on the game's clock.
    Engine::Clock::Advance(std::chrono::hours(9));
    // Nine hours would be enough for a new free spin, but the home took its reading of the wall
    // clock on arrival, so an open wheel goes on counting down until the next visit.
    s.Frames(2);
    EXPECT_TRUE(s.Active(kCountdown));

    struct Visit {
        // The two visits sit on either side of the limit: 28799 seconds after the spin one second
        // is still missing and the countdown reads 00:00:01, and at exactly 28800 the spin is
        // free.
        int secondsAfterTheSpin;
        bool free;
    } visits[] = {{8 * 3600 - 1, false}, {8 * 3600, true}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.secondsAfterTheSpin);
        // The clock goes back to the moment of the spin before it is advanced. Otherwise the nine
        // hours above, or the previous visit's time, would be added to the wait under test.
        s.clock.Set(2027, 1, 2, 10, 0, 0);
        Engine::Clock::Advance(std::chrono::seconds(v.secondsAfterTheSpin));
        s.Arrive();  // a new home visit reads the clock again
        EXPECT_EQ(s.Active(kSpinNoti), v.free);
        s.Click(kSpinButton);
        s.Frames(2);
        EXPECT_EQ(s.Active(kFree), v.free);
        EXPECT_EQ(s.Active(kAds), !v.free);
        if (!v.free) {
            EXPECT_EQ(s.TextAt(kCountdownText), "Free Spin in:\n00:00:01");
        }
    }
}

TEST(SpinVideo, FiveVideoSpinsADayAndTheCountStartsAgainTheNextDay) {
    SpinStage s;
    // With the free spin an hour old, seven hours are still to go, so the wheel offers the video
    // button this test needs.
    Config::lastSpinFree(Config::Epoch2021Seconds(s.clock.At(2027, 1, 2, 9, 0, 0)));  // taken an hour ago
    // The day check runs before the count is set. A new day starts the count at 0, as the end of
    // this test shows, so a change of day noticed afterwards could wipe out the 3.
    Config::ChecNewDay();
    Config::spinCountInDay(3);
    ASSERT_TRUE(s.WaitForVideo());
    s.Open();
    EXPECT_EQ(s.TextAt(kToday), "3/5");
    EXPECT_TRUE(s.AdsEnabled());

    // A video closed early spins nothing and counts nothing.
    s.services->ads().QueueShowOutcome(SpinOutcome::ClosedEarly);
    s.Click(kAds);
    // Four seconds give the closed video time to report back, so a spin wrongly started by it
    // would be caught.
    s.Seconds(4.0);
    EXPECT_FALSE(s.Wheel()->turning());
    EXPECT_EQ(Config::spinCountInDay(), 3);

    for (int watched = 4; watched <= 5; ++watched) {
        SCOPED_TRACE(watched);
        // Each spin shows one video, so the test waits for the next to be ready before it queues
        // the outcome and clicks.
        ASSERT_TRUE(s.WaitForVideo());
        s.services->ads().QueueShowOutcome(SpinOutcome::Watched);
        s.Click(kAds);
        ASSERT_TRUE(s.RunUntil([&] { return s.Wheel()->turning(); }, 8.0));
        // The day's count goes up when the turn starts, not when the prize is taken, so leaving
        // during the turn does not give the video spin back.
        EXPECT_EQ(Config::spinCountInDay(), watched);
        ASSERT_TRUE(s.RunUntil([&] { return s.Active(kMore); }, 7.0));
        s.TakeSingle();
        EXPECT_EQ(s.TextAt(kToday), std::to_string(watched) + "/5");
    }
    EXPECT_FALSE(s.AdsEnabled()) << "the day's five are spent";
    // Calling the method directly goes around the disabled button and shows that the daily limit
    // is checked inside SpinAds too.
    s.Wheel()->SpinAds();  // a stray call spins nothing
    s.Seconds(4.0);
    EXPECT_FALSE(s.Wheel()->turning());
    EXPECT_EQ(Config::spinCountInDay(), 5);

    // The next local day, a new home visit: the count starts again.
    s.clock.Set(2027, 1, 3, 9, 0, 0);
    // From 10:00 to 9:00 the next morning is only 23 hours, so it is the calendar date that starts
    // the count again, not a full day gone by. The free spin is due by now as well, so the video
    // button is judged by its own state.
    s.Open();
    EXPECT_EQ(s.TextAt(kToday), "0/5");
    EXPECT_TRUE(s.AdsEnabled());
    EXPECT_EQ(Config::spinCountInDay(), 0);
}

// ---- The prize -------------------------------------------------------------------------

TEST(SpinMore, APrizeIsPaidOnceOrDoubledByAWatchedVideo) {
    // In the prize, type 1 pays coins and type 2 lives, and the third number is the amount. The
    // last two columns are the final balances, starting from 0 coins and 3 lives: a doubled prize
    // of one life ends at 3 + 2 x 1 = 5.
    struct Case {
        const char* how;
        SpinItem prize;
        std::optional<SpinOutcome> video;  // none: the plain claim at once
        int coins, lives;
    } cases[] = {
        {"coins taken", {0, 1, 200, 1}, std::nullopt, 200, 3},
        {"coins doubled by a watched video", {0, 1, 200, 1}, SpinOutcome::Watched, 400, 3},
        {"a video closed early, then taken", {0, 1, 200, 1}, SpinOutcome::ClosedEarly, 200, 3},
        {"a life doubled", {0, 2, 1, 1}, SpinOutcome::Watched, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SpinStage s;
        ASSERT_TRUE(s.WaitForVideo());
        s.Arrive();
        bool closed = false;
        // Opens the offer directly with a chosen prize, so no wheel has to turn. The callback
        // stands in for the wheel, which needs to know when the offer has closed.
        s.Panel()->ShowSpinMorePanel(c.prize, [&] { closed = true; });
        s.Frame();
        EXPECT_EQ(s.TextAt(kMoreValue), "+" + std::to_string(c.prize.value));
        EXPECT_EQ(s.TextAt("/SpinMorePanel/Card/WatchAds/Label"), "  +" + std::to_string(2 * c.prize.value));
        EXPECT_TRUE(s.Active(kMoreDouble));
        EXPECT_FALSE(s.Active(kMoreSingle)) << "the plain claim waits 2 s";
        // 1.8 s and then 0.3 s more place one check on each side of the 2 s delay.
        s.Seconds(1.8);
        EXPECT_FALSE(s.Active(kMoreSingle));
        s.Seconds(0.3);
        EXPECT_TRUE(s.Active(kMoreSingle));
        if (c.video) {
            s.services->ads().QueueShowOutcome(*c.video);
            s.Click(kMoreDouble);
            s.Seconds(4.0);
        }
        // A watched video pays and closes the offer by itself, so this branch serves the plain
        // claim and the video closed early. The balances below still catch a wrong path: a watched
        // video that did not pay double would end at 200 coins, not 400.
        if (s.Active(kMore)) {
            EXPECT_TRUE(s.Active(kMoreSingle)) << "a video that did not pay leaves both choices";
            EXPECT_TRUE(s.Active(kMoreDouble));
            s.Click(kMoreSingle);
        }
        ASSERT_TRUE(s.RunUntil([&] { return !s.Active(kMore); }, 2.0));
        EXPECT_TRUE(closed) << "the wheel hears of the close";
        EXPECT_EQ(Config::currentCoins(), c.coins);
        EXPECT_EQ(Config::currentLives(), c.lives);
        // The closed panel can still be found and called, so the guard against paying twice has to
        // be inside NoThanks and cannot rest on the button being hidden.
        s.Get<SpinMorePanel>(kMore)->NoThanks();  // a stray press after the close pays nothing more
        EXPECT_EQ(Config::currentCoins(), c.coins);
    }
}

TEST(SpinMore, ASkinPrizeIsOwnedAtOnceAndWithEverySkinOwnedTheSlotBeforePays) {
    {
        // Slot 3 of the shipped wheel is the skin slot, so this table wins a skin for certain.
        SpinStage s(SpinRigged(3));
        s.Open();
        s.Turn(kFree);
        EXPECT_EQ(s.TextAt(kMoreValue), "Unlocked Skin!");
        const int skin = s.Get<SpinMorePanel>(kMore)->unlockedSkin();
        ASSERT_GT(skin, 0);
        EXPECT_TRUE(Config::GetUnlockSkin(skin)) << "owned before any button";
        EXPECT_EQ(Config::currentSkin(), skin);
        EXPECT_EQ(s.Panel()->currentSkin, skin) << "the carousel shows it";
        EXPECT_FALSE(s.Active(kMoreDouble));
        EXPECT_TRUE(s.Active(kMoreSingle)) << "one button, at once";
        s.Click(kMoreSingle);
        s.Frames(30);
        // The skin was handed over when the offer opened, so the button only closes it and no
        // coins are added.
        EXPECT_EQ(Config::currentCoins(), 0);
    }
    {
        SpinStage s(SpinRigged(3));
        // The loop starts at 1 because skin 0 is the one worn from the start. With the rest owned,
        // no skin is left to give.
        for (int id = 1; id < MainPanel::kSkinCount; ++id) Config::SetUnlockSkin(id);
        s.Open();
        s.Turn(kFree);
        EXPECT_EQ(s.TextAt(kMoreValue), "+300") << "slot 2's prize; the wheel still stops on slot 3";
        // The wheel and the payment part ways here: the pointer rests on slot 3, the one drawn,
        // while the 300 coins come from slot 2. Changing the drawn slot instead would make the
        // wheel stop in another place.
        EXPECT_EQ(s.SlotUnderPointer(), 3);
        s.TakeSingle();
        EXPECT_EQ(Config::currentCoins(), 300);
    }
}

// ---- Milestones ------------------------------------------------------------------------

TEST(SpinBonus, ReachingAMilestoneOpensItsBonusOnce) {
    SpinStage s(SpinRigged(0));
    // One spin short of the first milestone at 5, so the single free spin below reaches it.
    Config::spinCount(4);
    s.Open();
    EXPECT_FALSE(s.Active(kBonus));
    s.Turn(kFree);
    EXPECT_FALSE(s.Active(kBonus)) << "not before the prize is taken";
    s.TakeSingle();
    s.Frames(2);
    ASSERT_TRUE(s.Active(kBonus));
    // The mark is set when the bonus opens, not when it is claimed. That keeps the bonus from
    // opening a second time for the same spin count, both on reopening the wheel and on a new
    // visit.
    EXPECT_TRUE(Config::claimedSpinBonus()) << "marked at once";
    EXPECT_EQ(s.TextAt("/SpinBonusPanel/Card/Header/Title"), "Spin Bonus (5/20)");
    EXPECT_TRUE(s.Active("/SpinBonusPanel/Card/Headline"));
    EXPECT_EQ(s.TextAt("/SpinBonusPanel/Card/Reward2/Value"), "+1000");
    EXPECT_FALSE(s.Active("/SpinBonusPanel/Card/Skin"));
    EXPECT_EQ(s.TextAt("/SpinPanel/Card/Progress/Marker/Count"), "5");
    s.Click(kBonusClaim);
    ASSERT_TRUE(s.RunUntil([&] { return !s.Active(kBonus); }, 2.0));
    // 100 coins are slot 0's own prize and 1000 come from the milestone, so the two payments add
    // up and neither replaces the other.
    EXPECT_EQ(Config::currentCoins(), 100 + 1000);

    // Reopening the wheel before the next spin: no bonus again.
    s.Click(kBack);
    s.Frames(30);
    s.Click(kSpinButton);
    s.Frames(5);
    EXPECT_FALSE(s.Active(kBonus));
    s.Arrive();
    s.Click(kSpinButton);
    s.Frames(5);
    EXPECT_FALSE(s.Active(kBonus)) << "nor on a new visit";
    EXPECT_EQ(Config::currentCoins(), 1100);
}

TEST(SpinBonus, ASkinMilestoneUnlocksAtOpeningAndTheClaimPaysTheRest) {
    SpinStage s;
    s.Arrive();
    // Each reward is a type and a value: a skin, 500 coins and 2 lives. The skin's value of 0
    // plays no part, as the panel picks the skin itself and reports it through unlockedSkin().
    const SpinMileStone stone{20, {{3, 0}, {1, 500}, {2, 2}}};
    s.Panel()->ShowSpinBonusPanel(20, 20, stone);
    s.Frame();
    const int skin = s.Get<SpinBonusPanel>(kBonus)->unlockedSkin();
    ASSERT_GT(skin, 0);
    EXPECT_TRUE(Config::GetUnlockSkin(skin));
    for (const char* holder : {"Skin", "Reward2", "Reward3"})
        EXPECT_TRUE(s.Active(std::string("/SpinBonusPanel/Card/") + holder)) << holder;
    // The headline and the skin share the card by turns: this milestone shows the skin without the
    // headline, the coin milestone above the headline without a skin.
    EXPECT_FALSE(s.Active("/SpinBonusPanel/Card/Headline"));
    EXPECT_EQ(s.TextAt("/SpinBonusPanel/Card/Reward2/Value"), "+500");
    EXPECT_EQ(s.TextAt("/SpinBonusPanel/Card/Reward3/Value"), "+2");
    s.Click(kBonusClaim);
    // The panel is still active during its fade, so a second press can reach Claim. Coins and
    // lives must come out as if it had been pressed once: 500, and 3 + 2 = 5.
    s.Get<SpinBonusPanel>(kBonus)->Claim();  // a second press while it fades pays nothing more
    ASSERT_TRUE(s.RunUntil([&] { return !s.Active(kBonus); }, 2.0));
    EXPECT_EQ(Config::currentCoins(), 500);
    EXPECT_EQ(Config::currentLives(), 5);
}

// ---- Opening by itself and broken data ------------------------------------------------

TEST(SpinHome, TheWheelOpensByItselfOnItsLevelAndABrokenTableTakesItAwaySafely) {
    {
        SpinStage s;
        // Unlike the stage's default, where both scenes are level 3, the last scene differs from
        // the next one here. That is an arrival after a passed level, on which the home may open a
        // panel by itself.
        Config::currentScene("Level 6");
        Config::lastScene("Level 5");
        s.Arrive();
        s.Frame();
        EXPECT_TRUE(s.Active(kSpinPanel)) << "a free spin is due on the spin level";
        EXPECT_FALSE(s.Active(kSpinNoti)) << "the marker goes while the wheel is open";
    }
    struct Case {
        const char* file;
        std::string text;
        const char* fault;
    } cases[] = {
        {"spin_items.json", R"([{"type": 1, "value": 100, "rate": 5}, {"type": 9, "value": 1, "rate": 1}])",
         "data/spin_items.json: [1].type: is 9"},
        {"spin_items.json", R"([{"type": 1, "value": 100, "rate": 5}, {"type": 2, "value": 1, "rate": 1}])",
         "data/spin_items.json: has 2 slots; the wheel shows 8"},
        {"spin_milestones.json", R"([{"id": 5, "rewards": [{"type": 1, "value": -3}]}])",
         "data/spin_milestones.json: [0].rewards[0].value: is -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SpinStage s;
        // Replaces the data file after the stage is built but before Arrive, since the home has to
        // meet the broken table while loading. A fault in the milestones alone must take the wheel
        // away too, even with good slots.
        std::ofstream(s.game / "data" / c.file) << c.text;
        // The same levels made the wheel open by itself above, so if it stays shut here the broken
        // table is the reason and not the level.
        Config::currentScene("Level 6");
        Config::lastScene("Level 5");
        s.Arrive();
        s.Frames(3);
        EXPECT_TRUE(s.log.HasFragment(Engine::LogLevel::Error, c.fault));
        EXPECT_FALSE(s.Active(kSpinButton)) << "the wheel's button hides";
        EXPECT_FALSE(s.Active(kSpinNoti));
        EXPECT_FALSE(s.Active(kSpinPanel)) << "and it never opens";
        // Asks for the wheel directly, past the hidden button, to show that the panel itself
        // refuses to open without its tables.
        s.Panel()->ShowSpinPanel();
        s.Frame();
        EXPECT_FALSE(s.Active(kSpinPanel));
        EXPECT_TRUE(s.Active(HomeTest::kStart)) << "the home works";
    }
}

}  // namespace SpinPanelTests
