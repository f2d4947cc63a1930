#pragma once
// How the drawing components' own value types are read from scene data, and the fields
// every drawable has, for the .cpp files that register drawing components:
// - a material: {"texture": "sprite name", "offset": [x, y], "tiling": [x, y], "color": "#RRGGBBAA"};
// - a random range: a number (a constant) or [min, max];
// - a burst: {"time": s, "count": n, "cycles": n, "repeatInterval": s};
// - every drawable takes "sortingLayer" and "orderInLayer".
// Every file that binds a field of these types includes this header (a FieldCodec
// specialisation must be seen wherever the field is bound).
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Particle.h"
#include "platform/render/RandomRange.h"

namespace Engine {

// Reads one key of an object field with the field's name extended, so an error reads
// "field material.offset".
template <typename V>
inline void ReadMember(const nlohmann::json& value, V& out, LoadContext& ctx, const std::string& key) {
    std::string base = ctx.field;
    ctx.field = base + "." + key;
    FieldCodec<V>::Read(value, out, ctx);
    ctx.field = base;
}

template <>
struct FieldCodec<RandomRange> {
    static void Read(const nlohmann::json& j, RandomRange& out, LoadContext& ctx) {
        if (j.is_number()) {
            float v = 0;
            FieldCodec<float>::Read(j, v, ctx);
            out = RandomRange(v);
            return;
        }
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            float lo = 0, hi = 0;
            FieldCodec<float>::Read(j[0], lo, ctx);
            FieldCodec<float>::Read(j[1], hi, ctx);
            out = RandomRange(lo, hi);
            return;
        }
        ctx.Fail("expected a number or [min, max], got " + JsonTypeName(j));
    }
};

template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"time\": s, \"count\": n}, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "time") ReadMember(it.value(), out.time, ctx, it.key());
            else if (it.key() == "count") ReadMember(it.value(), out.count, ctx, it.key());
            else if (it.key() == "cycles") ReadMember(it.value(), out.cycles, ctx, it.key());
            else if (it.key() == "repeatInterval") ReadMember(it.value(), out.repeatInterval, ctx, it.key());
            else ctx.Fail("unknown burst field \"" + it.key() + "\"; known: time, count, cycles, repeatInterval");
        }
    }
};

template <>
struct FieldCodec<Material> {
    static void Read(const nlohmann::json& j, Material& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"texture\": name, \"offset\": [x, y], ...}, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "texture") ReadMember(it.value(), out.texture, ctx, it.key());
            else if (it.key() == "offset") ReadMember(it.value(), out.offset, ctx, it.key());
            else if (it.key() == "tiling") ReadMember(it.value(), out.tiling, ctx, it.key());
            else if (it.key() == "color") ReadMember(it.value(), out.color, ctx, it.key());
            else ctx.Fail("unknown material field \"" + it.key() + "\"; known: texture, offset, tiling, color");
        }
    }
};

template <typename T>
TypeBinding<T>& BindDrawableFields(TypeBinding<T>& b) {
    return b.Field("sortingLayer", static_cast<std::string T::*>(&T::sortingLayer))
        .Field("orderInLayer", static_cast<int T::*>(&T::orderInLayer));
}

}  // namespace Engine
