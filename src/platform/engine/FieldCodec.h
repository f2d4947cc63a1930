#pragma once
// How a field of each C++ type is read from scene data. Strict: a value of the wrong
// JSON type is a DataError naming the field. Specialise FieldCodec<T> for a type of
// your own (a struct of settings) or give it nlohmann from_json.
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace Engine {

// Names of an enum's values as written in data; filled by ComponentRegistry::Enum.
template <typename E>
struct EnumNames {
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
};

std::string JsonTypeName(const nlohmann::json& j);

// The range of a number in scene data: far beyond any sane value, well inside what a float
// and the physics hold exactly enough. A scalar field (a speed, a time, a radius) is
// within +-kMaxDataNumber; an element of a vector (a position, a size, an offset, a
// scale) within +-kMaxDataCoordinate world units or UI pixels, so nothing is placed
// where the physics loses its precision. Beyond them a value is a DataError.
inline constexpr double kMaxDataNumber = 1e6;
inline constexpr double kMaxDataCoordinate = 1e4;
// "1e+06": a limit as error messages write it.
std::string FormatLimit(double limit);

template <typename T, typename = void>
struct FieldCodec {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            if (j.is_string()) {
                for (auto& [name, value] : EnumNames<T>::Table())
                    if (name == j.get<std::string>()) { out = value; return; }
                std::string known;
                for (auto& [name, value] : EnumNames<T>::Table()) known += (known.empty() ? "" : ", ") + name;
                ctx.Fail("unknown value \"" + j.get<std::string>() + "\"" + (known.empty() ? "" : "; one of: " + known));
            }
            if (j.is_number_integer()) { out = static_cast<T>(j.get<int>()); return; }
            ctx.Fail("expected a name or an integer, got " + JsonTypeName(j));
        } else {
            try {
                out = j.get<T>();
            } catch (const std::exception& e) {
                ctx.Fail(std::string("cannot read: ") + e.what());
            }
        }
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonTypeName(j));
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& out, LoadContext& ctx);
};

template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& out, LoadContext& ctx);
};

template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& j, double& out, LoadContext& ctx);
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx);
};

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + JsonTypeName(j));
        out.clear();
        out.resize(j.size());
        std::string base = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = base + "[" + std::to_string(i) + "]";
            // References resolve later into the element: the vector must not grow again.
            FieldCodec<T>::Read(j[i], out[i], ctx);
        }
        ctx.field = base;
    }
};

// A reference by object path; for a component type, the component of that type on the object.
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) { out.Reset(); return; }
        if (!j.is_string()) ctx.Fail("expected an object path, got " + JsonTypeName(j));
        std::string path = j.get<std::string>();
        GameObject* from = ctx.object;
        Ref<T>* target = &out;
        ctx.Defer([path, from, target](LoadContext& c) {
            GameObject* go = c.ResolvePath(path, from);
            if (!go) c.Fail("no object at \"" + path + "\"");
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Ref<T>(go);
            } else {
                T* comp = go->GetComponent<T>();
                if (!comp) c.Fail("the object at \"" + path + "\" has no component of the referenced type");
                *target = Ref<T>(comp);
            }
        });
    }
};

}  // namespace Engine
