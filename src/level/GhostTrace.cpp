/*
 * Looks up, reads and writes the recorded path of two figures. Sample i stands for the time i *
 * interval, and the lookups rest on that even spacing: At turns a time into a pose, and
 * NearestTime turns a position into a time that At can take. Parse and ToJson share one row
 * layout, three numbers for each figure in turn.
 */
#include "level/GhostTrace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"

GhostTrace::Pose GhostTrace::At(int figure, float seconds) const {
    if (samples.empty() || figure < 0 || figure >= kFigures) return {};
    // At 0.1 s between samples, 0.25 s is step 2.5, halfway from sample 2 to sample 3. An interval
    // of 0 or less gives the first sample.
    const float step = interval > 0.0f ? seconds / interval : 0.0f;
    // The negated test also catches NaN, which must not reach the conversion to size_t below.
    if (!(step > 0.0f)) return samples.front().figures[figure];
    const size_t i = static_cast<size_t>(step);
    // Holds the last pose, and keeps samples[i + 1] below within the list.
    if (i + 1 >= samples.size()) return samples.back().figures[figure];
    const float t = step - static_cast<float>(i);
    const Pose& a = samples[i].figures[figure];
    const Pose& b = samples[i + 1].figures[figure];
    return {a.position + (b.position - a.position) * t, a.facingRight};
}

float GhostTrace::NearestTime(int figure, Engine::Vector2 position) const {
    if (figure < 0 || figure >= kFigures) return 0.0f;
    float best = std::numeric_limits<float>::infinity();
    size_t at = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Engine::Vector2 d = samples[i].figures[figure].position - position;
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances sort like real ones and need no root. The strict comparison keeps the
        // earliest of equals, and without samples the result is 0.
        if (distance < best) {
            best = distance;
            at = i;
        }
    }
    return interval * static_cast<float>(at);
}

GhostTrace GhostTrace::Parse(std::string_view text, const std::string& file) {
    const nlohmann::json j = Engine::DataFile::Parse(text, file);
    // Throws at every call, so the code after a check may rely on what was checked, as the loop
    // over samples does.
    auto fail = [&file](const std::string& field, const std::string& why) {
        throw Engine::DataError(file, "", "", field, why);
    };
    if (!j.is_object()) fail("", "expected an object");
    GhostTrace trace;
    // Both level and interval may be missing; the trace then keeps an empty name and kInterval.
    if (auto it = j.find("level"); it != j.end()) {
        if (!it->is_string()) fail("level", "expected a scene name");
        trace.level = it->get<std::string>();
    }
    if (auto it = j.find("interval"); it != j.end()) {
        if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 10.0)
            fail("interval", "expected seconds above 0, at most 10");
        trace.interval = it->get<float>();
    }
    const auto samples = j.find("samples");
    if (samples == j.end() || !samples->is_array() || samples->size() < 2) fail("samples", "expected at least two samples");
    for (size_t i = 0; i < samples->size(); ++i) {
        const nlohmann::json& s = (*samples)[i];
        const std::string field = "samples[" + std::to_string(i) + "]";
        // Six entries: the first figure's at 0 to 2, the second's at 3 to 5.
        if (!s.is_array() || s.size() != 3 * kFigures) fail(field, "expected [x, y, facing] for each of the two stickmen");
        Sample sample;
        for (int f = 0; f < kFigures; ++f) {
            const nlohmann::json& x = s[3 * f];
            const nlohmann::json& y = s[3 * f + 1];
            const nlohmann::json& facing = s[3 * f + 2];
            if (!x.is_number() || !y.is_number() || !std::isfinite(x.get<double>()) || !std::isfinite(y.get<double>()))
                fail(field, "expected finite numbers for a position");
            if (!facing.is_number_integer() || (facing.get<int>() != 1 && facing.get<int>() != -1))
                fail(field, "expected 1 (right) or -1 (left) for a facing");
            sample.figures[f] = {{x.get<float>(), y.get<float>()}, facing.get<int>() == 1};
        }
        trace.samples.push_back(sample);
    }
    return trace;
}

std::string GhostTrace::ToJson() const {
    // Centimetres are plenty for a path drawn on screen, and keep the file small.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    // dump() quotes and escapes the name. The outer layout is put together by hand, which gives
    // one sample per line.
    std::string out = "{ \"level\": " + nlohmann::json(level).dump() + ", \"interval\": " + nlohmann::json(interval).dump() +
                      ",\n  \"samples\": [\n";
    for (size_t i = 0; i < samples.size(); ++i) {
        nlohmann::json row = nlohmann::json::array();
        for (const Pose& p : samples[i].figures) {
            row.push_back(round(p.position.x));
            row.push_back(round(p.position.y));
            row.push_back(p.facingRight ? 1 : -1);
        }
        // No comma after the last row, since JSON does not allow one there.
        out += "    " + row.dump() + (i + 1 < samples.size() ? ",\n" : "\n");
    }
    return out + "  ] }\n";
}
