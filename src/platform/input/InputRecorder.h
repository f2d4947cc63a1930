#pragma once
// Records every frame's action states (per player) and pointers to a JSON replay, and
// plays one back in place of the live devices, so a level's solution recorded from the
// keyboard can be replayed by tests frame for frame.
//
//   InputRecorder rec;  rec.StartRecording(input);  ...frames...  rec.Save(file);
//   InputRecorder play; play.Load(file);  play.StartPlayback(input);  ...frames...
//
// Each frame stores each action's held flag and, for axes, its value and raw value;
// the down and up edges follow from the held flags, so playback reproduces every query
// exactly. Axis smoothing depends on the frame time, which is stored with the replay
// (headless runs use a fixed step). When the replay ends, live input takes over again.
//
// File: {"version": 1, "frameSeconds": 0.0166, "frames": N, "players": [...],
//        "actions": [...], "changes": [{"frame": f, "Player1": {"Jump": 1,
//        "Horizontal": [value, raw]}}, ...], "pointers": [{"frame": f,
//        "list": [[id, x, y, flags, sx, sy], ...]}, ...]}
// where only frames that changed something are written (flags: 1 down, 2 held, 4 up).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputSystem.h"

namespace Engine {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts a new recording from the next frame (drops what was recorded).
    void StartRecording(InputSystem& input);
    void StopRecording();
    bool recording() const { return mMode == Mode::Recording; }

    // Plays the loaded replay from its first frame, from the next frame on.
    void StartPlayback(InputSystem& input);
    void StopPlayback();
    bool playing() const { return mMode == Mode::Playing; }
    // The replay has been played to its end.
    bool finished() const { return mFinished; }

    size_t frameCount() const { return mFrames.size(); }
    float frameSeconds() const { return mFrameSeconds; }

    nlohmann::json ToJson() const;
    // False with `error` set when the replay is broken or names actions the bindings do
    // not have (checked at StartPlayback).
    bool FromJson(const nlohmann::json& j, std::string* error = nullptr);
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;
    bool Load(const std::filesystem::path& file, std::string* error = nullptr);

    // Called by InputSystem each frame.
    void Capture(const InputBindings& bindings, const InputSystem::Snapshot& states,
                 const std::vector<PointerState>& pointers, float frameSeconds);
    // Fills this frame's states (held, value, raw) and pointers; false when not playing.
    bool Supply(const InputBindings& bindings, InputSystem::Snapshot& states, std::vector<PointerState>& pointers);
    // Called by InputSystem when it is destroyed first.
    void InputGone();

private:
    enum class Mode { Idle, Recording, Playing };
    struct Value {
        bool held = false;
        float value = 0.0f;
        float raw = 0.0f;
        bool operator==(const Value&) const = default;
    };
    struct Frame {
        std::vector<std::vector<Value>> states;  // per player, per action (mPlayers × mActions)
        std::vector<PointerState> pointers;
    };
    void Detach();

    Mode mMode = Mode::Idle;
    InputSystem* mInput = nullptr;
    std::vector<std::string> mPlayers;
    std::vector<std::string> mActions;
    std::vector<Frame> mFrames;
    float mFrameSeconds = 0.0f;
    size_t mCursor = 0;
    bool mFinished = false;
    // Playback: bindings index of each recorded player and action (-1: absent there).
    std::vector<int> mPlayerMap, mActionMap;
};

}  // namespace Engine
