/*
 * Reads scene data into C++ fields, checking the JSON type first and then the range or the element
 * count. A failed check goes to LoadContext::Fail, which throws, so the code after it can rely on
 * the check. Numbers pass through one shared range test, with a wider limit for scalars than for
 * elements of vectors and colours.
 */
#include "platform/engine/FieldCodec.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

// Integers are tested before numbers because is_number() is true for both: 3 gives "the integer
// 3", 2.5 "the number 2.5".
std::string JsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
    if (j.is_number_integer()) return "the integer " + j.dump();
    if (j.is_number()) return "the number " + j.dump();
    if (j.is_string()) return "the text " + j.dump();
    if (j.is_array()) return "a list";
    return "an object";
}

void FieldCodec<int>::Read(const nlohmann::json& j, int& out, LoadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected an integer, got " + JsonTypeName(j));
    // Read as 64 bits so that 3000000000 is still intact for the range test; an int would already
    // have narrowed it.
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        ctx.Fail("integer " + j.dump() + " is out of range");
    out = static_cast<int>(v);
}

namespace {
// A number of scene data within +-limit (finite by that); the conversion to float happens
// only once it is known to fit.
double CheckedDataNumber(const nlohmann::json& j, double limit, LoadContext& ctx) {
    const double v = j.get<double>();
    // Negated so that a NaN, which compares false with everything, fails too. The limit itself
    // passes: 1e6 is accepted as a scalar, 1000001 is not.
    if (!(std::fabs(v) <= limit)) ctx.Fail("number " + j.dump() + " is out of range (-" + FormatLimit(limit) + " to " + FormatLimit(limit) + ")");
    return v;
}
}  // namespace

std::string FormatLimit(double limit) {
    char buf[32];
    // %g keeps six significant digits, so 1e4 prints as "10000" but 1e6 as "1e+06".
    std::snprintf(buf, sizeof buf, "%g", limit);
    return buf;
}

void FieldCodec<float>::Read(const nlohmann::json& j, float& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + JsonTypeName(j));
    out = static_cast<float>(CheckedDataNumber(j, kMaxDataNumber, ctx));
}

void FieldCodec<double>::Read(const nlohmann::json& j, double& out, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + JsonTypeName(j));
    out = CheckedDataNumber(j, kMaxDataNumber, ctx);
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + JsonTypeName(j));
    out = j.get<std::string>();
}

namespace {
// An element of a vector or colour: a coordinate, a size or a channel.
float NumberAt(const nlohmann::json& j, size_t i, LoadContext& ctx) {
    // The caller has already checked the list's size; indexing a const list past its end is
    // undefined.
    if (!j[i].is_number()) ctx.Fail("expected numbers in the list, got " + JsonTypeName(j[i]));
    return static_cast<float>(CheckedDataNumber(j[i], kMaxDataCoordinate, ctx));
}
}  // namespace

void FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y], got " + JsonTypeName(j));
    out = {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx)};
}

void FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y] or [x, y, z], got " + JsonTypeName(j));
    // Two elements leave z at 0, so [3, 4] gives (3, 4, 0). A bad element throws before the
    // assignment, leaving `out` as it was.
    out = {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx), j.size() == 3 ? NumberAt(j, 2, ctx) : 0.0f};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        auto c = Color::FromHex(j.get<std::string>());
        if (!c) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
        out = *c;
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Without a fourth element alpha is 1. Channels are held only to the coordinate limit, so
        // values above 1 pass.
        out = {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx), NumberAt(j, 2, ctx), j.size() == 4 ? NumberAt(j, 3, ctx) : 1.0f};
        return;
    }
    ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + JsonTypeName(j));
}

}  // namespace Engine
