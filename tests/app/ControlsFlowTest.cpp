// The player's own controls played through the game binary: a key set in the controls
// panel, a key another control holds refused with its reason, the new key jumping in a
// level after a relaunch (and the old one not), and reset bringing the shipped keys back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameBinary.h"

namespace {

class ControlsFlow : public GameBinary::Launches {};

constexpr const char* kOpenControls =
    "set store string CurrentScene \"Level 4\"\n"
    "set store string LastScene \"Level 4\"\n"
    "load Main\n"
    "wait-until clickable /Canvas/Home/Top/Controls timeout 3\n"
    "click /Canvas/Home/Top/Controls\n"
    "wait-until active /ControlsPanel timeout 1\n"
    "seconds 0.5\n";

// In Level 4, on the ground: a tap of `key` makes the blue stickman jump, or not.
std::string JumpsOn(const char* key, bool jumps) {
    return std::string("seconds 0.5\n") + "key " + key + "\n" +
           (jumps ? "wait-until position /StickmanBlue y > 1.3 timeout 1\n"
                  : "seconds 0.5\nassert position /StickmanBlue y < 1.1\n") +
           "seconds 1\n";
}

// The "Two players" switch: stored at once, shown on after a relaunch; a level then plays
// the two-player keys (blue jumps on W, not on Space), and switched off the one-player
// keys are back.
TEST_F(ControlsFlow, TheTwoPlayersSwitchIsStoredAndTheNextLevelPlaysIt) {
    const std::string shot = (dir / "controls-two-players.png").string();
    auto r = Play(std::string(kOpenControls) +
                  "assert store missing TwoPlayers\n"
                  "click /ControlsPanel/Card/TwoPlayers/Toggle\n"
                  "wait-until log \"Two players: blue on A D W\" timeout 1\n"
                  "assert store int TwoPlayers == 1\n"
                  "seconds 0.3\n"
                  "screenshot \"" + shot + "\"\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (const char* keep = std::getenv("STICKDUO_SCREENSHOT_DIR"); keep && *keep)
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "controls-two-players.png",
                                   std::filesystem::copy_options::overwrite_existing);

    r = Play(std::string("load \"Level 4\"\n") + JumpsOn("W", true) + JumpsOn("Space", false));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    r = Play(std::string(kOpenControls) +
             "click /ControlsPanel/Card/TwoPlayers/Toggle\n"
             "wait-until log \"ControlsPanel: One player\" timeout 1\n"
             "assert store int TwoPlayers == 0\n"
             "load \"Level 4\"\n" +
             JumpsOn("Space", true));
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(ControlsFlow, AKeySetInThePanelPlaysAfterARelaunchAndResetBringsTheShippedOnesBack) {
    auto r = Play(std::string(kOpenControls) +
                  "click /ControlsPanel/Card/Rows/Jump/Key\n"
                  "wait-until log \"Press a key for Jump\" timeout 1\n"
                  "key Up\n"
                  "wait-until log \"Jump is now Up\" timeout 1\n"
                  // Up is Jump's now: Swap may not have it too.
                  "click /ControlsPanel/Card/Rows/Swap/Key\n"
                  "key Up\n"
                  "wait-until log \"Up is already the key for Jump\" timeout 1\n"
                  "key F11\n"  // not waiting any more: nothing happens
                  "frames 2\n"
                  "click /ControlsPanel/Card/Rows/Camera/Key\n"
                  "key F11\n"
                  "wait-until log \"F11 is kept for full screen\" timeout 1\n"
                  "assert store present inputBindings\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // A relaunch: Up jumps, Space no longer does.
    r = Play(std::string("load \"Level 4\"\n") + JumpsOn("Up", true) + JumpsOn("Space", false));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    r = Play(std::string(kOpenControls) +
             "click /ControlsPanel/Card/Reset\n"
             "wait-until log \"Controls reset\" timeout 1\n"
             "assert store missing inputBindings\n"
             "load \"Level 4\"\n" +
             JumpsOn("Space", true));
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace

namespace {

// The battery saver switch stores the setting the window's frame pacing reads (30 frames a
// second), and shows it again when the panel opens after a relaunch.
TEST_F(ControlsFlow, TheBatterySaverSwitchIsStored) {
    auto r = Play(std::string(kOpenControls) +
                  "assert store missing BatterySaver\n"
                  "click /ControlsPanel/Card/BatterySaver/Toggle\n"
                  "wait-until log \"Battery saver: 30 frames a second\" timeout 1\n"
                  "assert store int BatterySaver == 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = Play(std::string(kOpenControls) +
             "click /ControlsPanel/Card/BatterySaver/Toggle\n"
             "wait-until log \"Battery saver off\" timeout 1\n"
             "assert store int BatterySaver == 0\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
