/*
 * Builds clips, from JSON or in code, and converts seconds of playing into a time inside the clip.
 * FromJson reads each value through ClipReader, which throws a DataError at the first fault, so a
 * caller gets a complete clip or an exception. It reads the curves before the length, because the
 * last key supplies the default length, and the events after it, because their times are checked
 * against it. A clip stores no playback position: ClipTime and IsFinishedAt work purely from the
 * elapsed time passed in, so several players can share one clip.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/anim/AnimationProperties.h"
#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/FieldCodec.h"

namespace Engine {
namespace {

// Float sums of frame times land a hair short of a clip's length; this much is "there".
constexpr double kEndTolerance = 1e-6;

// Stream formatting drops trailing zeros: 0.5 gives "0.5 s", where std::to_string would give
// "0.500000".
std::string Seconds(float s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

struct ClipReader {
    // A reference, so a reader must not outlive the label it was made with.
    const std::string& label;

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw DataError(label, "", "", field, message);
    }
    void OnlyKeys(const nlohmann::json& o, const std::set<std::string>& known, const std::string& field) const {
        // At the top level `field` is empty and the bare key is reported; inside a curve the
        // result is a path such as "curves[0].speed".
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!known.count(it.key())) Fail(field.empty() ? it.key() : field + "." + it.key(), "unknown key");
    }
    float Number(const nlohmann::json& j, const std::string& field) const {
        if (!j.is_number()) Fail(field, "expected a number, got " + JsonTypeName(j));
        auto v = DataFile::Float(j);
        if (!v) Fail(field, "expected a finite number");
        return *v;
    }
    std::string Text(const nlohmann::json& j, const std::string& field) const {
        if (!j.is_string()) Fail(field, "expected a text, got " + JsonTypeName(j));
        return j.get<std::string>();
    }
    template <typename E>
    E Choice(const nlohmann::json& j, const std::string& field,
             std::initializer_list<std::pair<const char*, E>> names) const {
        std::string text = Text(j, field);
        std::string known;
        // Names match exactly, case included. The list for the error grows as names are passed
        // over, so it is complete by the time no name has matched.
        for (auto& [n, v] : names) {
            if (text == n) return v;
            known += (known.empty() ? "" : ", ") + std::string(n);
        }
        Fail(field, "unknown value \"" + text + "\"; one of: " + known);
    }
};

}  // namespace

const char* WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Once: return "Once";
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        case WrapMode::ClampForever: return "ClampForever";
    }
    return "?";
}

// The comparison is false for NaN as well as for negative numbers, so both become length 0.
AnimationClip::AnimationClip(std::string name, float lengthSeconds, WrapMode wrap)
    : mName(std::move(name)), mLength(lengthSeconds > 0.0f ? lengthSeconds : 0.0f), mWrap(wrap) {}

AnimationClip& AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    mCurves.push_back({std::move(path), std::move(property), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float timeSeconds, std::string eventName) {
    Event e{timeSeconds, std::move(eventName)};
    // upper_bound finds the place after events of the same time, so events sharing a time keep the
    // order they were added in.
    auto at = std::upper_bound(mEvents.begin(), mEvents.end(), e.time,
                               [](float t, const Event& x) { return t < x.time; });
    mEvents.insert(at, std::move(e));
    return *this;
}

// With a length of 2 and 3 seconds elapsed, Once and ClampForever give 2, Loop gives 1, and
// PingPong gives 4 - 3 = 1, on its way back. At exactly 2 seconds Loop is already at 0, while
// PingPong is at 2, its turning point. The early return also keeps a zero length out of fmod,
// which would yield NaN.
double AnimationClip::ClipTime(double elapsed) const {
    const double length = mLength;
    if (length <= 0.0 || elapsed <= 0.0) return 0.0;
    switch (mWrap) {
        case WrapMode::Once:
        case WrapMode::ClampForever: return std::min(elapsed, length);
        case WrapMode::Loop: return std::fmod(elapsed, length);
        case WrapMode::PingPong: {
            double m = std::fmod(elapsed, 2.0 * length);
            return m <= length ? m : 2.0 * length - m;
        }
    }
    return 0.0;
}

// For a length of 0.5, an elapsed 0.4999995 already counts as finished; without the tolerance the
// clip would run one more frame. A Once clip of length 0 is finished at once.
bool AnimationClip::IsFinishedAt(double elapsed) const {
    return mWrap == WrapMode::Once && elapsed + kEndTolerance >= mLength;
}

bool AnimationClip::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast. Dots
    // and slashes fail the test, so a name cannot carry an extension or a folder.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-')) return false;
    return true;
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& data, const std::string& label,
                                                             const std::string& expectedName) {
    ClipReader r{label};
    if (!data.is_object()) r.Fail("", "a clip file is an object with \"curves\"");
    r.OnlyKeys(data, {"name", "length", "wrap", "curves", "events"}, "");

    // A file without "name" takes the name it was loaded by. If that is empty too, the plain-name
    // check below rejects the clip.
    std::string name = expectedName;
    if (data.contains("name")) {
        name = r.Text(data["name"], "name");
        if (!expectedName.empty() && name != expectedName)
            r.Fail("name", "the clip is named \"" + name + "\" but its file is \"" + expectedName + "\"");
    }
    if (!IsPlainName(name)) r.Fail("name", "\"" + name + "\" is not a plain name (letters, digits, space, _ and -)");

    WrapMode wrap = WrapMode::Once;
    if (data.contains("wrap"))
        wrap = r.Choice<WrapMode>(data["wrap"], "wrap",
                                  {{"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
                                   {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}});

    if (!data.contains("curves") || !data["curves"].is_array()) r.Fail("curves", "expected a list of curves");
    std::vector<Curve> curves;
    float lastKey = 0.0f;
    for (size_t i = 0; i < data["curves"].size(); ++i) {
        const auto& c = data["curves"][i];
        const std::string field = "curves[" + std::to_string(i) + "]";
        if (!c.is_object()) r.Fail(field, "expected an object with \"property\" and \"keys\"");
        r.OnlyKeys(c, {"path", "property", "interpolation", "keys"}, field);
        std::string path = c.contains("path") ? r.Text(c["path"], field + ".path") : "";
        if (!c.contains("property")) r.Fail(field + ".property", "missing");
        std::string property = r.Text(c["property"], field + ".property");
        // Needed here just to reject unknown names and to read `stepped`. The clip stores the
        // property's name, and the player looks the accessor up again when the clip starts.
        const AnimationProperties::Accessor* accessor = AnimationProperties::Find(property);
        if (!accessor) {
            std::string known;
            for (auto& n : AnimationProperties::Names()) known += (known.empty() ? "" : ", ") + n;
            r.Fail(field + ".property", "unknown property \"" + property + "\"; known: " + known);
        }
        CurveInterpolation mode = CurveInterpolation::Linear;
        if (c.contains("interpolation"))
            mode = r.Choice<CurveInterpolation>(c["interpolation"], field + ".interpolation",
                                                {{"Linear", CurveInterpolation::Linear},
                                                 {"Step", CurveInterpolation::Step},
                                                 {"Smooth", CurveInterpolation::Smooth}});
        // Overrides even an explicit "interpolation" in the file, since values between two keys
        // mean nothing for an on/off property.
        if (accessor->stepped) mode = CurveInterpolation::Step;
        if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
            r.Fail(field + ".keys", "expected a non-empty list of [time, value]");
        std::vector<AnimationCurve::Keyframe> keys;
        for (size_t k = 0; k < c["keys"].size(); ++k) {
            const auto& key = c["keys"][k];
            const std::string keyField = field + ".keys[" + std::to_string(k) + "]";
            if (!key.is_array() || key.size() != 2) r.Fail(keyField, "expected [time, value]");
            float t = r.Number(key[0], keyField);
            float v = r.Number(key[1], keyField);
            if (t < 0.0f) r.Fail(keyField, "a key's time cannot be negative");
            // Equal times pass: [1, 0] followed by [1, 5] makes the value jump at 1 second.
            if (!keys.empty() && t < keys.back().time) r.Fail(keyField, "keys must be in time order");
            keys.push_back({t, v});
        }
        // The keys are non-empty and in time order, so back() is this curve's latest. Curves
        // ending at 0.5 and 2 give a default length of 2.
        lastKey = std::max(lastKey, keys.back().time);
        curves.push_back({std::move(path), std::move(property), AnimationCurve(std::move(keys), mode)});
    }

    float length = lastKey;
    if (data.contains("length")) {
        length = r.Number(data["length"], "length");
        if (length < 0.0f) r.Fail("length", "cannot be negative");
        // A length beyond the last key is fine, as the curves hold their last values until the
        // end. A shorter one would leave keys that are not reached.
        if (lastKey > length) r.Fail("length", "a key lies after the clip's end (at " + Seconds(lastKey) + ")");
    }

    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    for (auto& c : curves) clip->mCurves.push_back(std::move(c));
    if (data.contains("events")) {
        if (!data["events"].is_array()) r.Fail("events", "expected a list of { \"time\", \"name\" }");
        for (size_t i = 0; i < data["events"].size(); ++i) {
            const auto& e = data["events"][i];
            const std::string field = "events[" + std::to_string(i) + "]";
            if (!e.is_object()) r.Fail(field, "expected { \"time\": seconds, \"name\": text }");
            r.OnlyKeys(e, {"time", "name"}, field);
            if (!e.contains("time") || !e.contains("name")) r.Fail(field, "needs \"time\" and \"name\"");
            float t = r.Number(e["time"], field + ".time");
            if (t < 0.0f || t > length) r.Fail(field + ".time", "must lie within the clip (0 to " + Seconds(length) + ")");
            // The file may list events in any order, because AddEvent sorts each one in. An event
            // exactly at the clip's end is accepted.
            clip->AddEvent(t, r.Text(e["name"], field + ".name"));
        }
    }
    return clip;
}

}  // namespace Engine
