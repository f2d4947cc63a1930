/*
 * Keeps four margins as plain numbers and reads them from JSON in either of two forms. The sums
 * give the total taken from a width or a height, as a layout needs when it works out the space
 * left. Malformed data is reported through the load context rather than replaced by a default.
 */
#pragma once
// Margins inside a rectangle, canvas units. In data: [left, right, top, bottom] or
// {"left": 10, "right": 10, "top": 20, "bottom": 0} (missing sides are 0).
#include "platform/engine/DataFile.h"
#include "platform/engine/FieldCodec.h"

namespace Engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

template <>
struct FieldCodec<RectOffset> {
    // Relies on Fail not returning, as the lines after it use the value it has just rejected.
    // Sides are stored one by one, so a failure midway leaves the earlier ones already changed.
    static void Read(const nlohmann::json& j, RectOffset& out, LoadContext& ctx) {
        auto number = [&](const nlohmann::json& v, float& into) {
            if (!v.is_number()) ctx.Fail("expected a number, got " + JsonTypeName(v));
            auto n = DataFile::Float(v, kMaxDataCoordinate);
            if (!n) ctx.Fail("number " + v.dump() + " is out of range");
            into = *n;
        };
        // An array of any other length falls through to the error below.
        if (j.is_array() && j.size() == 4) {
            number(j[0], out.left);
            number(j[1], out.right);
            number(j[2], out.top);
            number(j[3], out.bottom);
            return;
        }
        if (!j.is_object()) ctx.Fail("expected [left, right, top, bottom] or {\"left\": n, ...}, got " + JsonTypeName(j));
        // Clears old values first, so a side missing from the object becomes 0 instead of keeping
        // what it held.
        out = {};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "left") number(it.value(), out.left);
            else if (it.key() == "right") number(it.value(), out.right);
            else if (it.key() == "top") number(it.value(), out.top);
            else if (it.key() == "bottom") number(it.value(), out.bottom);
            else ctx.Fail("unknown side \"" + it.key() + "\"; known: left, right, top, bottom");
        }
    }
};

}  // namespace Engine
