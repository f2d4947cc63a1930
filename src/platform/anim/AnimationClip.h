#pragma once
// A named, keyframed animation: curves that drive properties of an object and of its
// descendants, and optional named events at times in the clip.
//
// Clip file (assets/anim/<name>.json, comments allowed):
//   { "name": "Outro",                   optional; when given it must be the file's name
//     "length": 0.5,                     seconds; optional, default: the last key's time
//     "wrap": "Once",                    Once | Loop | PingPong | ClampForever (default Once)
//     "curves": [ { "path": "Cover",     "" for the player's own object, "Panel/Icon" below it
//                   "property": "localScale.x",           a name AnimationProperties knows
//                   "interpolation": "Smooth",            Linear (default) | Step | Smooth
//                   "keys": [[0, 0], [0.5, 1]] } ],       [time, value], time order, within length
//     "events": [ { "time": 0.25, "name": "Covered" } ] }
// Every fault (unknown key or property, a wrong type, keys out of order) is a DataError
// naming the file and the field ("curves[0].keys[1]").
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"

namespace Engine {

// What a clip does when its time passes its length.
// - Once: samples its last pose and ends (a queued clip starts).
// - Loop: starts over; never ends by itself.
// - PingPong: plays backwards to the start, then forwards again; never ends.
// - ClampForever: holds its last pose and keeps playing; never ends by itself.
enum class WrapMode { Once, Loop, PingPong, ClampForever };
const char* WrapModeName(WrapMode mode);

class AnimationClip {
public:
    struct Curve {
        std::string path;      // relative to the player's object; "" = the object itself
        std::string property;  // an AnimationProperties name
        AnimationCurve curve;
    };
    struct Event {
        float time = 0.0f;  // seconds into the clip
        std::string name;
    };

    AnimationClip(std::string name, float lengthSeconds, WrapMode wrap = WrapMode::Once);

    const std::string& name() const { return mName; }
    float length() const { return mLength; }
    WrapMode wrapMode() const { return mWrap; }
    const std::vector<Curve>& curves() const { return mCurves; }
    // In time order.
    const std::vector<Event>& events() const { return mEvents; }

    // Clips made in code; a property unknown when the clip plays is logged once by the player.
    AnimationClip& AddCurve(std::string path, std::string property, AnimationCurve curve);
    AnimationClip& AddEvent(float timeSeconds, std::string eventName);

    // Clip time (seconds, 0..length) at `elapsed` seconds of playing, by the wrap mode.
    double ClipTime(double elapsed) const;
    // True when a clip playing for `elapsed` seconds has finished (Once only).
    bool IsFinishedAt(double elapsed) const;

    // Parses a clip file's content; `label` names the file in errors ("anim/Outro.json")
    // and `expectedName` is the name the file was loaded by ("" to skip the check).
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& data, const std::string& label,
                                                         const std::string& expectedName = {});
    // Letters, digits, space, '_' and '-': a clip name is a file name, never a path.
    static bool IsPlainName(const std::string& name);

private:
    std::string mName;
    float mLength;
    WrapMode mWrap;
    std::vector<Curve> mCurves;
    std::vector<Event> mEvents;
};

}  // namespace Engine
