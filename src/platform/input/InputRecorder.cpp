/*
 * Stores per-frame action values and pointers as plain data, and feeds them back into an
 * InputSystem in place of its devices. Recording and playback both attach this object to the
 * system, whose frame step then calls Supply before it reads the devices and Capture after the
 * states are complete; the mode decides which of the two does anything. Frames are held in full in
 * memory, while the JSON form holds only changes, so ToJson compares neighbouring frames and
 * FromJson expands them again. Detach is the common way back to idle and leaves the frames in
 * place for saving or replaying.
 */
#include "platform/input/InputRecorder.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"

namespace Engine {

using json = nlohmann::json;

InputRecorder::~InputRecorder() { Detach(); }

// Unhooks only if the system still points at this recorder, so a recorder attached there since is
// left alone. The destructor relies on this to leave no dangling pointer in the system.
void InputRecorder::Detach() {
    if (mInput && mInput->recorder() == this) mInput->recorder(nullptr);
    mInput = nullptr;
    mMode = Mode::Idle;
}

// The system is being destroyed, so unlike Detach this must not call back into it.
void InputRecorder::InputGone() {
    mInput = nullptr;
    mMode = Mode::Idle;
}

// The active bindings' player and action names are copied now, and their order fixes the rows and
// columns of every frame. Capture matches by position, so the bindings should keep that order
// until the recording stops.
void InputRecorder::StartRecording(InputSystem& input) {
    Detach();
    mInput = &input;
    input.recorder(this);
    mMode = Mode::Recording;
    mFinished = false;
    mFrames.clear();
    mFrameSeconds = 0.0f;
    mPlayers.clear();
    mActions.clear();
    for (const PlayerBinding& p : input.activeBindings().players) mPlayers.push_back(p.id);
    for (const ActionBinding& a : input.activeBindings().actions) mActions.push_back(a.name);
}

void InputRecorder::StopRecording() {
    if (mMode == Mode::Recording) Detach();
}

// Recorded names are looked up in the active bindings once, so Supply can work by index. A replay
// with actions Jump, Horizontal played on bindings listing Horizontal, Jump gets the action map 1,
// 0. A missing player or action maps to -1 and is skipped. Playback restarts from the first frame
// each time, so one replay can be played repeatedly.
void InputRecorder::StartPlayback(InputSystem& input) {
    Detach();
    mInput = &input;
    input.recorder(this);
    mMode = Mode::Playing;
    mCursor = 0;
    mFinished = false;
    mPlayerMap.clear();
    mActionMap.clear();
    for (const std::string& p : mPlayers) mPlayerMap.push_back(input.activeBindings().PlayerIndex(p));
    for (const std::string& a : mActions) {
        int i = input.activeBindings().ActionIndex(a);
        if (i < 0) Log::Warning("The replay's action \"" + a + "\" is not bound here; it is ignored");
        mActionMap.push_back(i);
    }
    // With no frames there is nothing to supply, so the replay counts as finished at once.
    if (mFrames.empty()) {
        mFinished = true;
        Detach();
    }
}

void InputRecorder::StopPlayback() {
    if (mMode == Mode::Playing) Detach();
}

void InputRecorder::Capture(const InputBindings& bindings, const InputSystem::Snapshot& states,
                            const std::vector<PointerState>& pointers, float frameSeconds) {
    // The system calls this for whatever recorder is attached, also during playback, where the
    // frames must not grow.
    if (mMode != Mode::Recording) return;
    // Only the first frame's duration is kept; it stands for the whole recording.
    if (mFrames.empty()) mFrameSeconds = frameSeconds;
    Frame f;
    // The frame takes the full recorded shape first, so a cell without a live counterpart stays at
    // zero and ToJson can index each frame without bounds checks.
    f.states.resize(mPlayers.size(), std::vector<Value>(mActions.size()));
    for (size_t p = 0; p < mPlayers.size() && p < states.size(); ++p)
        for (size_t a = 0; a < mActions.size() && a < states[p].size() && a < bindings.actions.size(); ++a) {
            const ActionState& s = states[p][a];
            f.states[p][a] = {s.held, s.value, s.raw};
        }
    f.pointers = pointers;
    mFrames.push_back(std::move(f));
}

// Overwrites the live states with the next recorded frame. Everything is cleared first, so players
// and actions absent from the replay read as released. The down and up flags are left false here,
// because the caller derives them from the held flags of the frame before.
bool InputRecorder::Supply(const InputBindings&, InputSystem::Snapshot& states, std::vector<PointerState>& pointers) {
    if (mMode != Mode::Playing) return false;
    if (mCursor >= mFrames.size()) {
        mFinished = true;
        Detach();
        return false;
    }
    const Frame& f = mFrames[mCursor++];
    for (auto& player : states)
        for (ActionState& s : player) s = {};
    for (size_t p = 0; p < f.states.size() && p < mPlayerMap.size(); ++p) {
        int bp = mPlayerMap[p];
        if (bp < 0 || static_cast<size_t>(bp) >= states.size()) continue;
        for (size_t a = 0; a < f.states[p].size() && a < mActionMap.size(); ++a) {
            int ba = mActionMap[a];
            if (ba < 0 || static_cast<size_t>(ba) >= states[static_cast<size_t>(bp)].size()) continue;
            const Value& v = f.states[p][a];
            ActionState& s = states[static_cast<size_t>(bp)][static_cast<size_t>(ba)];
            s.held = v.held;
            s.value = v.value;
            s.raw = v.raw;
        }
    }
    pointers = f.pointers;
    for (PointerState& ptr : pointers) ptr.device = InputDevice::Replay;
    if (mCursor >= mFrames.size()) mFinished = true;  // the last frame is out; live input from the next
    // Detaches while the last frame is still being handed out. The result is true all the same, so
    // the caller skips the live devices for this frame. With three frames, the third call moves
    // the cursor to 3 and ends here.
    if (mFinished) {
        InputSystem* input = mInput;
        mInput = nullptr;
        mMode = Mode::Idle;
        if (input && input->recorder() == this) input->recorder(nullptr);
    }
    return true;
}

json InputRecorder::ToJson() const {
    json j;
    j["version"] = 1;
    j["frameSeconds"] = mFrameSeconds;
    j["frames"] = mFrames.size();
    j["players"] = mPlayers;
    j["actions"] = mActions;
    json changes = json::array();
    json pointerFrames = json::array();
    // The comparison starts from all zeros, as FromJson does, so a first frame with nothing held
    // writes no change.
    std::vector<std::vector<Value>> last(mPlayers.size(), std::vector<Value>(mActions.size()));
    std::vector<PointerState> lastPointers;
    for (size_t i = 0; i < mFrames.size(); ++i) {
        const Frame& f = mFrames[i];
        json change;
        for (size_t p = 0; p < mPlayers.size(); ++p)
            for (size_t a = 0; a < mActions.size(); ++a) {
                const Value& v = f.states[p][a];
                if (v == last[p][a]) continue;
                // A plain 0 or 1 is enough when value and raw both equal the held flag. A key just
                // pushed on an axis gives value 0.05 and raw 1, written as [0.05, 1]; full left
                // gives [-1, -1]. A fully pushed positive axis is written as 1, like a button.
                bool axisLike = v.value != (v.held ? 1.0f : 0.0f) || v.raw != (v.held ? 1.0f : 0.0f);
                change[mPlayers[p]][mActions[a]] = axisLike ? json::array({v.value, v.raw}) : json(v.held ? 1 : 0);
                last[p][a] = v;
            }
        if (!change.is_null()) {
            change["frame"] = i;
            changes.push_back(change);
        }
        // A list is written whole whenever it differs, also when it becomes empty; otherwise a
        // reader would keep the last pointer for good. Flags add up, so a pointer that has just
        // gone down and is held has 1 + 2 = 3.
        if (f.pointers != lastPointers) {
            json list = json::array();
            for (const PointerState& ptr : f.pointers)
                list.push_back({ptr.id, ptr.position.x, ptr.position.y, (ptr.down ? 1 : 0) | (ptr.held ? 2 : 0) | (ptr.up ? 4 : 0),
                                ptr.startPosition.x, ptr.startPosition.y});
            pointerFrames.push_back({{"frame", i}, {"list", list}});
            lastPointers = f.pointers;
        }
    }
    j["changes"] = changes;
    j["pointers"] = pointerFrames;
    return j;
}

bool InputRecorder::FromJson(const json& j, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    try {
        if (!j.is_object() || j.value("version", 0) != 1) return fail("not a replay of version 1");
        std::vector<std::string> players = j.at("players").get<std::vector<std::string>>();
        std::vector<std::string> actions = j.at("actions").get<std::vector<std::string>>();
        size_t frames = j.at("frames").get<size_t>();
        // Bounds the memory reserved below, since the count comes straight from the file.
        if (frames > 10'000'000) return fail("too many frames");
        std::vector<Frame> out(frames);
        std::vector<std::vector<Value>> current(players.size(), std::vector<Value>(actions.size()));
        std::vector<PointerState> pointers;
        size_t next = 0;  // first frame not yet filled
        // Writes the running state into the frames before end that have none yet. With 5 frames
        // and one change at frame 2, the call for 2 fills frames 0 and 1 with the old state, and
        // the final call fills 2 to 4 with the new one.
        auto fillTo = [&](size_t end) {
            for (; next < end && next < frames; ++next) {
                out[next].states = current;
            }
        };
        // Changes and pointer lists are each in frame order; merge them frame by frame.
        const json& changes = j.at("changes");
        const json& pointerFrames = j.value("pointers", json::array());
        std::vector<std::vector<PointerState>> pointerAt(frames);
        std::vector<bool> pointerSet(frames, false);
        for (const json& pf : pointerFrames) {
            size_t f = pf.at("frame").get<size_t>();
            if (f >= frames) return fail("a pointer list past the last frame");
            std::vector<PointerState> list;
            for (const json& e : pf.at("list")) {
                PointerState ptr;
                ptr.id = e.at(0).get<int64_t>();
                ptr.position = {e.at(1).get<float>(), e.at(2).get<float>()};
                int flags = e.at(3).get<int>();
                ptr.down = flags & 1;
                ptr.held = flags & 2;
                ptr.up = flags & 4;
                ptr.startPosition = {e.at(4).get<float>(), e.at(5).get<float>()};
                ptr.device = InputDevice::Replay;
                list.push_back(ptr);
            }
            // Stored by frame number, so these lists may come in any order; a second list for the
            // same frame replaces the first.
            pointerAt[f] = std::move(list);
            pointerSet[f] = true;
        }
        size_t lastFrame = 0;
        for (const json& c : changes) {
            size_t f = c.at("frame").get<size_t>();
            // Going back is refused because the earlier frames are already filled. Two entries for
            // the same frame are accepted and add up.
            if (f >= frames || f < lastFrame) return fail("changes out of frame order");
            fillTo(f);
            lastFrame = f;
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (it.key() == "frame") continue;
                auto p = std::find(players.begin(), players.end(), it.key());
                if (p == players.end()) return fail("a change for an unknown player \"" + it.key() + "\"");
                size_t pi = static_cast<size_t>(p - players.begin());
                for (auto at = it.value().begin(); at != it.value().end(); ++at) {
                    auto a = std::find(actions.begin(), actions.end(), at.key());
                    if (a == actions.end()) return fail("a change for an unknown action \"" + at.key() + "\"");
                    Value& v = current[pi][static_cast<size_t>(a - actions.begin())];
                    if (at.value().is_array()) {
                        v.value = at.value().at(0).get<float>();
                        v.raw = at.value().at(1).get<float>();
                        // The held flag is not stored for pairs. It follows from raw, as for live
                        // axes, so [0.95, 0] is a released axis still gliding back.
                        v.held = v.raw != 0.0f;
                    } else {
                        v.held = at.value().get<int>() != 0;
                        v.value = v.raw = v.held ? 1.0f : 0.0f;
                    }
                }
            }
        }
        fillTo(frames);
        // A list stays in force until the next one, so frames without an entry repeat the pointers
        // before them.
        for (size_t f = 0; f < frames; ++f) {
            if (pointerSet[f]) pointers = pointerAt[f];
            out[f].pointers = pointers;
        }
        // The members are replaced only after all changes and pointer lists have been read, so a
        // fault in one of those keeps the replay loaded before.
        mPlayers = std::move(players);
        mActions = std::move(actions);
        mFrames = std::move(out);
        mFrameSeconds = j.value("frameSeconds", 0.0f);
        mFinished = false;
        mCursor = 0;
        return true;
    } catch (const json::exception& e) {
        return fail(std::string("broken replay: ") + e.what());
    }
}

bool InputRecorder::Save(const std::filesystem::path& file, std::string* error) const {
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    out << ToJson().dump() << "\n";
    return static_cast<bool>(out);
}

bool InputRecorder::Load(const std::filesystem::path& file, std::string* error) {
    json j;
    try {
        j = DataFile::Read(file, file.string());
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return false;
    }
    std::string why;
    if (!FromJson(j, &why)) {
        if (error) *error = file.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace Engine
