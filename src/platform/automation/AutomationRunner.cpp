/*
 * Carries out a parsed automation script one command at a time against the target, the current
 * World, the scene manager, the preference store and the clock. Run hands each command to Execute,
 * which picks a branch by verb and reports trouble through `why`; assert and wait-until pass their
 * words on to Evaluate. Game time moves only through Frames, so a command that calls it neither
 * directly nor by waiting takes no frame. Once Frames sees a stop request, mStopped stays set and
 * Run fails whatever the command itself returned.
 */
#include "platform/automation/AutomationRunner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>

#include "platform/engine/Clock.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundSystem.h"
#include "platform/store/PreferenceStore.h"

namespace Engine {
namespace {

// The whole string must be consumed, so "12x", "" and "+5" are refused while "-5" is accepted. A
// number too large for long comes back as an error from from_chars, and `out` then keeps its old
// value.
bool ParseInt(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The longest a script may run or wait in one command: a day of frames. Beyond it a
// number is a mistake (1e30), and its conversion to a frame count would overflow.
constexpr double kMaxScriptSeconds = 24.0 * 60.0 * 60.0;
// 86,400 seconds at 60 frames each gives 5,184,000 frames, which fits a 32-bit long.
constexpr long kMaxScriptFrames = static_cast<long>(kMaxScriptSeconds * 60.0);
// The wall clock moves at most a century at once; the time scale at most 100 (each frame
// then runs 100 frames of physics).
constexpr double kMaxClockAdvance = 100.0 * 365.25 * 24.0 * 60.0 * 60.0;
// The literal 100 is repeated in the error text of the timescale command, so change both together.
constexpr double kMaxTimeScale = 100.0;

// std::stod throws on text that is no number or is out of range, and the catch turns that into
// false. It also stops quietly at trailing text and accepts "inf" and "nan", hence the checks on
// the used length ("1.5s" uses 3 of 4) and on finiteness. `out` may have been written even when
// the result is false.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// An unknown operator gives nullopt rather than false, so callers can report a malformed command
// instead of a condition that did not hold. Both sides must deduce the same T. Strings are ordered
// character by character: "10" < "9" is true.
template <typename T>
std::optional<bool> Compare(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    return std::nullopt;
}

// Words are rejoined with single spaces, so wider spacing in the script line survives only inside
// a quoted word.
std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string s;
    for (size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + words[i];
    return s;
}

}  // namespace

// Both arguments are kept as references and must outlive the runner.
AutomationRunner::AutomationRunner(AutomationTarget& target, std::ostream& out) : mTarget(target), mOut(out) {}

// The stop request is asked for before each frame, so a long run ends at a frame boundary. With n
// of 0 nothing is asked, which is one reason Run asks the target again after each command.
void AutomationRunner::Frames(long n) {
    for (long i = 0; i < n && !mStopped; ++i) {
        if (mTarget.StopRequested()) {
            mStopped = true;
            return;
        }
        mTarget.StepFrame();
    }
}

// A stop takes precedence over the command's own outcome: it replaces `why` and fails the run even
// if the command succeeded or was "quit". Nothing resets mStopped, so a runner that has been
// stopped fails any later script at its first command.
bool AutomationRunner::Run(const AutomationScript& script, std::string& failure) {
    for (const ScriptCommand& cmd : script.commands()) {
        std::string why;
        bool quit = false;
        const bool done = Execute(cmd, why, quit);
        if (mStopped || mTarget.StopRequested()) why = "stopped: the game was asked to end";
        if (!done || mStopped || mTarget.StopRequested()) {
            failure = script.label() + ":" + std::to_string(cmd.line) + ": " + cmd.text + ": " + why;
            return false;
        }
        if (quit) return true;
    }
    return true;
}

// There are three outcomes: nullopt for a malformed condition with `why` set, otherwise true or
// false with `detail` telling what was found. wait-until depends on the difference, since it gives
// up at once on nullopt but keeps running frames on false.
std::optional<bool> AutomationRunner::Evaluate(const std::vector<std::string>& w, std::string& detail, std::string& why) {
    auto need = [&](size_t n, const char* form) {
        if (w.size() == n) return true;
        why = std::string("expected: ") + form;
        return false;
    };
    if (w.empty()) {
        why = "missing condition";
        return std::nullopt;
    }
    World* world = World::Current();
    const std::string& kind = w[0];
    if (kind == "scene") {
        if (!need(2, "scene NAME")) return std::nullopt;
        detail = "the active scene is \"" + SceneManager::GetActiveSceneName() + "\"";
        return SceneManager::GetActiveSceneName() == w[1];
    }
    if (kind == "store") {
        PreferenceStore& store = PreferenceStore::Shared();
        if (w.size() == 3 && w[1] == "missing") {
            detail = store.HasKey(w[2]) ? "the key is set" : "the key is absent";
            return !store.HasKey(w[2]);
        }
        if (w.size() == 3 && w[1] == "present") {
            detail = store.HasKey(w[2]) ? "the key is set" : "the key is absent";
            return store.HasKey(w[2]);
        }
        if (!need(5, "store int|string KEY OP VALUE, or store missing|present KEY")) return std::nullopt;
        const std::string &type = w[1], &key = w[2], &op = w[3], &value = w[4];
        if (type == "int") {
            long expected = 0;
            if (!ParseInt(value, expected)) {
                why = "'" + value + "' is not a whole number";
                return std::nullopt;
            }
            // An absent key reads as 0, so "store int coins == 0" holds for a key that was never
            // set; `detail` tells the two cases apart. The value is held as long to match
            // `expected`, because Compare takes one type for both sides.
            long actual = store.GetInt(key, 0);
            detail = "\"" + key + "\" is " + (store.HasKey(key) ? std::to_string(actual) : "absent (reads 0)");
            auto r = Compare(actual, op, expected);
            if (!r) why = "unknown comparison '" + op + "'";
            return r;
        }
        if (type == "string") {
            std::string actual = store.GetString(key, "");
            detail = "\"" + key + "\" is " + (store.HasKey(key) ? "\"" + actual + "\"" : "absent (reads \"\")");
            auto r = Compare(actual, op, value);
            if (!r) why = "unknown comparison '" + op + "'";
            return r;
        }
        why = "store values are int or string";
        return std::nullopt;
    }
    if (kind == "exists" || kind == "active" || kind == "inactive" || kind == "missing") {
        if (!need(2, "exists|active|inactive|missing PATH")) return std::nullopt;
        // Without a current World there is no object, so "missing" is true and the other three are
        // false. An absent object does not count as inactive, and "exists" gives the same answer
        // as "active": the object must be active in the hierarchy.
        GameObject* go = world ? world->FindByPath(w[1], true) : nullptr;
        detail = !go ? "there is no object at that path"
                     : (go->activeInHierarchy() ? "the object is active" : "the object is inactive");
        if (kind == "missing") return go == nullptr;
        if (kind == "inactive") return go && !go->activeInHierarchy();
        return go && go->activeInHierarchy();
    }
    if (kind == "clickable") {
        if (!need(2, "clickable PATH")) return std::nullopt;
        std::string reason;
        // The target's reason becomes the detail of a false condition, not an error. A target
        // without a UI layer therefore lets wait-until run to its timeout.
        const bool ok = mTarget.Clickable(w[1], reason);
        detail = ok ? "a finger can press it" : reason;
        return ok;
    }
    if (kind == "position") {
        double expected = 0;
        if (!need(5, "position PATH x|y|z OP VALUE")) return std::nullopt;
        if (!ParseDouble(w[4], expected)) {
            why = "'" + w[4] + "' is not a number";
            return std::nullopt;
        }
        GameObject* go = world ? world->FindByPath(w[1], true) : nullptr;
        // A missing object makes the condition false rather than malformed, so wait-until can wait
        // for one that appears later. It also means the axis name is checked only once the object
        // is found.
        if (!go) {
            detail = "there is no object at that path";
            return false;
        }
        Vector3 p = go->transform().position();
        // NAN marks an axis name other than x, y or z and is turned into an error just below.
        double actual = w[2] == "x" ? p.x : w[2] == "y" ? p.y : w[2] == "z" ? p.z : NAN;
        if (std::isnan(actual)) {
            why = "the axis is x, y or z";
            return std::nullopt;
        }
        detail = "its world " + w[2] + " is " + std::to_string(actual);
        auto r = Compare(actual, w[3], expected);
        if (!r) why = "unknown comparison '" + w[3] + "'";
        return r;
    }
    if (kind == "log" || kind == "no-log") {
        if (w.size() < 2) {
            why = "expected: log TEXT";
            return std::nullopt;
        }
        std::string text = Join(w, 1);
        bool found = mLog.HasFragment(text);
        detail = found ? "a log line has that text" : "no log line has that text";
        return kind == "log" ? found : !found;
    }
    if (kind == "music") {
        if (!need(2, "music NAME|heard|silent")) return std::nullopt;
        SoundSystem* sound = SoundSystem::Current();
        // An empty handle stands in when there is no sound system, so the tests below need no null
        // check on `sound`. `playing` also requires a clip, which is what allows clip()->name() to
        // be read afterwards.
        const SoundHandle none;
        const SoundHandle& music = sound ? sound->music() : none;
        const bool playing = music.IsPlaying() && music.clip();
        detail = !playing ? "no music plays"
                          : "\"" + music.clip()->name() + "\" plays at level " + std::to_string(music.gain());
        // "heard" and "silent" are taken before clip names, so a clip with either name cannot be
        // asked for by name. Music playing at gain 0 is silent yet still matches its own name.
        if (w[1] == "heard") return playing && music.gain() > 0.0f;
        if (w[1] == "silent") return !playing || music.gain() <= 0.0f;
        return playing && music.clip()->name() == w[1];
    }
    if (kind == "timescale") {
        double v = 0;
        if (!need(3, "timescale OP VALUE") || !ParseDouble(w[2], v)) {
            // If the word count was wrong, `why` is already filled and w[2] may not exist; testing
            // `why` first keeps it from being read. This relies on `why` being empty on entry, as
            // Run provides for each command.
            if (why.empty()) why = "'" + w[2] + "' is not a number";
            return std::nullopt;
        }
        detail = "the time scale is " + std::to_string(Time::timeScale());
        auto r = Compare(static_cast<double>(Time::timeScale()), w[1], v);
        if (!r) why = "unknown comparison '" + w[1] + "'";
        return r;
    }
    why = "unknown condition '" + kind + "'";
    return std::nullopt;
}

// Returns false with `why` set when the command fails. The form `return why = "...", false` uses
// the comma operator: it stores the message, then returns false.
bool AutomationRunner::Execute(const ScriptCommand& cmd, std::string& why, bool& quit) {
    const auto& a = cmd.args;
    const std::string& v = cmd.verb;
    PreferenceStore& store = PreferenceStore::Shared();

    if (v == "load") {
        if (a.size() != 1) return why = "expected: load NAME", false;
        if (!SceneManager::LoadScene(a[0])) return why = "the scene \"" + a[0] + "\" is not in the build list", false;
        // LoadScene accepting the name is not taken as proof of a load. One frame runs, and then
        // the active scene must bear the requested name.
        Frames(1);
        if (SceneManager::GetActiveSceneName() != a[0]) return why = "the scene did not load (see the log)", false;
        return true;
    }
    if (v == "frames") {
        long n = 0;
        if (a.size() != 1 || !ParseInt(a[0], n) || n < 0 || n > kMaxScriptFrames)
            return why = "expected: frames N (0 to " + std::to_string(kMaxScriptFrames) + ")", false;
        Frames(n);
        return true;
    }
    if (v == "seconds") {
        double s = 0;
        if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0 || s > kMaxScriptSeconds)
            return why = "expected: seconds S (0 to " + std::to_string(static_cast<long>(kMaxScriptSeconds)) + ")", false;
        // Part of a frame counts as a whole one: 0.6 s at 0.25 s a frame is 2.4, so 3 frames run.
        // The small subtraction keeps a quotient that rounding left just above a whole number from
        // costing an extra frame. These are real seconds, so the time scale does not change the
        // count.
        Frames(static_cast<long>(std::ceil(s / mTarget.FrameSeconds() - 1e-9)));
        return true;
    }
    if (v == "assert" || v == "wait-until") {
        std::vector<std::string> cond = a;
        double timeout = 10.0;
        // Only wait-until takes the trailing pair: "scene Menu timeout 5" leaves the condition
        // "scene Menu" and a limit of 5 s. In an assert those words stay part of the condition.
        if (v == "wait-until" && cond.size() >= 2 && cond[cond.size() - 2] == "timeout") {
            if (!ParseDouble(cond.back(), timeout) || timeout < 0 || timeout > kMaxScriptSeconds)
                return why = "timeout needs seconds (0 to " + std::to_string(static_cast<long>(kMaxScriptSeconds)) + ")", false;
            cond.resize(cond.size() - 2);
        }
        std::string detail;
        // The first check comes before any frame, so a condition that already holds costs no time,
        // and "timeout 0" is a single check. With the default 10 s and 0.25 s frames, up to 40
        // frames follow, with a check after each.
        auto r = Evaluate(cond, detail, why);
        if (!r) return false;
        if (v == "assert") {
            if (!*r) why = "assertion failed: " + detail;
            return *r;
        }
        long limit = static_cast<long>(std::ceil(timeout / mTarget.FrameSeconds()));
        for (long i = 0; i < limit && !*r && !mStopped; ++i) {
            Frames(1);
            r = Evaluate(cond, detail, why);
            if (!r) return false;
        }
        if (!*r) why = "still false after " + std::to_string(timeout) + " s: " + detail;
        return *r;
    }
    if (v == "set") {
        if (a.size() != 4 || a[0] != "store") return why = "expected: set store int|string KEY VALUE", false;
        if (a[1] == "int") {
            long n = 0;
            // Where long has 64 bits, ParseInt accepts 3000000000; the range test refuses it
            // before the cast to int could change its value.
            if (!ParseInt(a[3], n) || n < INT32_MIN || n > INT32_MAX) return why = "'" + a[3] + "' is not a 32-bit integer", false;
            store.SetInt(a[2], static_cast<int>(n));
            return true;
        }
        if (a[1] == "string") {
            store.SetString(a[2], a[3]);
            return true;
        }
        return why = "store values are int or string", false;
    }
    if (v == "delete") {
        if (a.size() != 2 || a[0] != "store") return why = "expected: delete store KEY", false;
        store.DeleteKey(a[1]);
        return true;
    }
    if (v == "flush") {
        // The set and delete branches do not call Flush, so a script that must know whether the
        // store was written needs this command.
        if (!store.Flush()) return why = "the store could not be written (see the log)", false;
        return true;
    }
    if (v == "print") {
        if (a.size() == 2 && a[0] == "store") {
            // Presence is tested before the type, so an absent key prints as absent and not as a
            // default value.
            if (!store.HasKey(a[1])) mOut << a[1] << " = (absent)\n";
            else if (store.TypeOf(a[1]) == PreferenceStore::ValueType::Int) mOut << a[1] << " = " << store.GetInt(a[1]) << "\n";
            else mOut << a[1] << " = \"" << store.GetString(a[1]) << "\"\n";
        } else if (a.size() == 1 && a[0] == "scene") {
            mOut << "scene = \"" << SceneManager::GetActiveSceneName() << "\"\n";
        } else if (a.size() == 2 && a[0] == "position") {
            World* world = World::Current();
            GameObject* go = world ? world->FindByPath(a[1], true) : nullptr;
            if (!go) return why = "there is no object at " + a[1], false;
            const Vector3 p = go->transform().position();
            mOut << a[1] << " = " << p.x << " " << p.y << "\n";
        } else {
            // Anything that does not match a form above is echoed as text, including "print store"
            // without a key.
            mOut << Join(a, 0) << "\n";
        }
        // Flushed so the text is handed on before later commands run more frames.
        mOut.flush();
        return true;
    }
    if (v == "hold" || v == "release" || v == "press" || v == "axis" || v == "key") return mTarget.Input(v, a, why);
    if (v == "click") {
        if (a.size() != 1) return why = "expected: click PATH", false;
        // A button just shown ignores taps for a moment: the script's finger waits it out,
        // as a player reacting to the button would.
        if (const double left = mTarget.TapGuardLeft(a[0]); left > 0.0)
            Frames(static_cast<long>(std::ceil(left / mTarget.FrameSeconds() - 1e-9)));
        return mTarget.Click(a[0], why);
    }
    if (v == "screenshot") {
        if (a.size() != 1) return why = "expected: screenshot FILE.png", false;
        return mTarget.Screenshot(a[0], why);
    }
    if (v == "screen") {
        double w = 0, h = 0;
        // Reading doubles and comparing them with their int casts refuses 800.5 but accepts "1e3".
        // The range tests come first and short-circuit, so the casts see only values from 16 to
        // 8192.
        if (a.size() != 2 || !ParseDouble(a[0], w) || !ParseDouble(a[1], h) || w < 16 || h < 16 || w > 8192 || h > 8192 ||
            w != static_cast<int>(w) || h != static_cast<int>(h))
            return why = "expected: screen WIDTH HEIGHT (whole pixels, 16 to 8192)", false;
        return mTarget.ScreenSize(static_cast<int>(w), static_cast<int>(h), why);
    }
    if (v == "timescale") {
        double s = 0;
        if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0 || s > kMaxTimeScale)
            return why = "expected: timescale S (0 to 100)", false;
        Time::timeScale(static_cast<float>(s));
        return true;
    }
    if (v == "clock") {
        double s = 0;
        if (a.size() == 2 && (a[0] == "advance" || a[0] == "back") && ParseDouble(a[1], s) && s >= 0 &&
            s <= kMaxClockAdvance) {
            // Fractions of a second are dropped, so 1.9 moves the clock by 1 s. The upper limit is
            // 3,155,760,000 s, more than a 32-bit integer holds, hence long long.
            const auto by = std::chrono::seconds(static_cast<long long>(s));
            Clock::Advance(a[0] == "advance" ? by : -by);
            return true;
        }
        if (a.size() == 2 && a[0] == "set") {
            // Local wall-clock time in the process's time zone (TZ), as a player's phone shows it.
            std::tm local{};
            int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
            char tail = 0;
            // The final %c catches trailing text: a well-formed time fills 6 fields, and one with
            // anything after the seconds fills 7 and is refused.
            if (std::sscanf(a[1].c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                            &tail) == 6) {
                local.tm_year = year - 1900;
                local.tm_mon = month - 1;
                local.tm_mday = day;
                local.tm_hour = hour;
                local.tm_min = minute;
                local.tm_sec = second;
                // A negative value makes mktime work out whether daylight saving applies at that
                // time.
                local.tm_isdst = -1;
                const std::time_t t = std::mktime(&local);
                // mktime normalises its argument in place instead of refusing it: 2023-02-30
                // becomes March 2, so the day no longer equals 30. Comparing the hour likewise
                // catches a time skipped when the clocks go forward.
                if (t != static_cast<std::time_t>(-1) && local.tm_mday == day && local.tm_hour == hour) {
                    Clock::SetNow(std::chrono::system_clock::from_time_t(t));
                    return true;
                }
                return why = "\"" + a[1] + "\" is not a local time that exists", false;
            }
        }
        return why = "expected: clock advance SECONDS or clock back SECONDS (0 to a century), or clock set \"YYYY-MM-DD HH:MM:SS\"", false;
    }
    if (v == "service") return mTarget.Service(a, why);
    if (v == "pause-app" || v == "resume-app") {
        if (!a.empty()) return why = "takes no arguments", false;
        mTarget.ApplicationPause(v == "pause-app");
        return true;
    }
    if (v == "focus") {
        if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained")) return why = "expected: focus lost|gained", false;
        mTarget.ApplicationFocus(a[0] == "gained");
        return true;
    }
    if (v == "quit") {
        // Only the flag is set here; Run sees it and returns success without executing the
        // remaining commands.
        quit = true;
        return true;
    }
    // Parse already refuses verbs missing from its list, so a parsed script gets here only if a
    // verb was added there without a branch in this method.
    return why = "unknown command", false;
}

}  // namespace Engine
