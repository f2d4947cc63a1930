/*
 * Checks the automation script language from text to effect: splitting a line into words, parsing
 * lines into commands, and running them against a target. The runner tests go through RunOn, which
 * parses a source and runs it on a JournalTarget, whose journal then shows which calls arrived and
 * in what order. The clock test reads the process-wide Engine::Clock instead, so it puts back that
 * clock and the time zone at its end.
 */
#include "platform/automation/AutomationScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "platform/automation/AutomationRunner.h"
#include "platform/automation/AutomationTarget.h"
#include "platform/engine/Clock.h"

using Engine::AutomationScript;

namespace {

TEST(AutomationScript, TokenizesQuotedWordsEscapesAndComments) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(AutomationScript::Tokenize(R"(assert store string "Say" == "a \"b\" c\\d" # tail)", words, error));
    EXPECT_EQ(words, (std::vector<std::string>{"assert", "store", "string", "Say", "==", "a \"b\" c\\d"}));
    ASSERT_TRUE(AutomationScript::Tokenize(R"(print "two\nlines")", words, error));
    EXPECT_EQ(words[1], "two\nlines");
    EXPECT_FALSE(AutomationScript::Tokenize(R"(load "Level 1)", words, error));
    EXPECT_EQ(error, "unterminated quoted text");
}

TEST(AutomationScript, ParseKeepsLineNumbersAndNamesTheBadLine) {
    std::string error;
    auto script = AutomationScript::Parse("# header\n\nload \"Level 1\"\n  frames 3\n", "s.script", error);
    ASSERT_TRUE(script);
    ASSERT_EQ(script->commands().size(), 2u);
    EXPECT_EQ(script->commands()[0].line, 3);
    EXPECT_EQ(script->commands()[0].args, (std::vector<std::string>{"Level 1"}));
    EXPECT_EQ(script->commands()[1].verb, "frames");
    EXPECT_FALSE(AutomationScript::Parse("frames 1\njump now\n", "s.script", error));
    EXPECT_EQ(error, "s.script:2: unknown command 'jump'");
}

}  // namespace

namespace {

// A target that writes down what the runner asks of it, frame by frame; its one button
// takes taps after `guardFrames` more frames.
class JournalTarget : public Engine::AutomationTarget {
public:
    std::vector<std::string> journal;
    int guardFrames = 0;
    void StepFrame() override {
        if (guardFrames > 0) --guardFrames;
        journal.push_back("frame");
    }
    double FrameSeconds() const override { return 1.0 / 60.0; }
    void ApplicationPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
    void ApplicationFocus(bool focused) override { journal.push_back(focused ? "focus gained" : "focus lost"); }
    // Three frames left give 3/60 = 0.05 s; the runner sees only this time and has to step frames
    // until it is used up, or Click refuses.
    double TapGuardLeft(const std::string&) override { return guardFrames * FrameSeconds(); }
    bool Click(const std::string& path, std::string& error) override {
        if (guardFrames > 0) return error = "too early", false;
        journal.push_back("click " + path);
        return true;
    }
};

// A parse error and a failed run both come back as false with the reason in failure; what the
// script prints goes to a local stream and is dropped.
bool RunOn(JournalTarget& target, const std::string& source, std::string& failure) {
    std::string error;
    auto script = Engine::AutomationScript::Parse(source, "t.script", error);
    if (!script) return failure = error, false;
    std::ostringstream out;
    Engine::AutomationRunner runner(target, out);
    return runner.Run(*script, failure);
}

TEST(AutomationRunner, FocusAndBackgroundReachTheHostInOrder) {
    JournalTarget target;
    std::string failure;
    ASSERT_TRUE(RunOn(target, "focus lost\npause-app\nresume-app\nfocus gained\n", failure)) << failure;
    EXPECT_EQ(target.journal, (std::vector<std::string>{"focus lost", "pause", "resume", "focus gained"}));
    for (const char* bad : {"focus\n", "focus away\n", "focus lost now\n"}) {
        JournalTarget other;
        EXPECT_FALSE(RunOn(other, bad, failure)) << bad;
        EXPECT_NE(failure.find("expected: focus lost|gained"), std::string::npos) << failure;
        EXPECT_TRUE(other.journal.empty());
    }
}

// A click on a button just shown runs the frames its tap guard has left, then clicks.
TEST(AutomationRunner, AClickWaitsOutTheTapGuard) {
    JournalTarget target;
    target.guardFrames = 3;
    std::string failure;
    ASSERT_TRUE(RunOn(target, "click /Panel/Restart\nclick /Panel/Restart\n", failure)) << failure;
    EXPECT_EQ(target.journal,
              (std::vector<std::string>{"frame", "frame", "frame", "click /Panel/Restart", "click /Panel/Restart"}));
}

// The clock moves as a player's phone would: set to a local time, on and back.
TEST(AutomationRunner, TheClockIsSetToALocalTimeAndMovedBothWays) {
    // setenv may invalidate the pointer from getenv, so the text is copied first; later oldTz only
    // tells a set TZ from an unset one.
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "JST-9", 1);  // UTC+9, no daylight saving
    tzset();
    JournalTarget target;
    std::string failure;
    using namespace std::chrono;
    ASSERT_TRUE(RunOn(target, "clock set \"2027-01-02 23:59:30\"\n", failure)) << failure;
    // 23:59:30 at UTC+9 is 14:59:30 UTC on the same day. The exact comparison relies on a set
    // clock standing still.
    EXPECT_EQ(Engine::Clock::Now(), Engine::Clock::TimePoint{sys_days{year{2027} / 1 / 2} + hours(14) + minutes(59) + seconds(30)});
    ASSERT_TRUE(RunOn(target, "clock advance 60\nclock back 86400\n", failure)) << failure;
    // The second run starts from the time the first one left: 60 s on is 15:00:30 UTC on 2
    // January, and 86400 s back is the same time on 1 January.
    EXPECT_EQ(Engine::Clock::Now(), Engine::Clock::TimePoint{sys_days{year{2027} / 1 / 1} + hours(15) + seconds(30)});
    for (const char* bad : {"clock set 2027-01-02\n", "clock set \"2027-02-30 10:00:00\"\n", "clock back -5\n",
                            "clock rewind 5\n"}) {
        EXPECT_FALSE(RunOn(target, bad, failure)) << bad;
        EXPECT_NE(failure.find("clock"), std::string::npos) << failure;
    }
    Engine::Clock::UseSystemClock();
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
