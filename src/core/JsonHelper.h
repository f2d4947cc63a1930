#pragma once
// Reading lists of records from JSON text assets (the skin catalogue, reward tables).
//
// A record declares its readable fields once, at namespace scope in its own namespace,
// after its definition:
//
//     struct SkinData {
//         int id = 0;
//         int type = 1;
//         std::string anim;
//     };
//     JSON_RECORD(SkinData, id, type, anim)
//
// Fields are filled by name: a field missing from the text keeps the record's default,
// keys that the record does not declare are ignored, and a value of the wrong type (null
// included) is an error. Field types: bool, integers (a JSON integer in range), float and
// double (any JSON number in range), std::string, std::vector of any of these, other
// records, and whatever else nlohmann::json converts to (read with its own rules).
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Declares `Type` readable by JsonHelper, with up to 63 fields. The stringised type name is
// what errors name, so write it as it should read in the log.
#define JSON_RECORD(Type, ...)                                                       \
    inline constexpr const char* JsonRecordName(const Type*) { return #Type; }      \
    inline void JsonReadFields(const nlohmann::json& jsonRecordObject, Type& jsonRecordOut) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(JSON_RECORD_READ_FIELD, __VA_ARGS__))       \
    }
// One field of JSON_RECORD (nlohmann's PASTE applies it to every field name).
#define JSON_RECORD_READ_FIELD(field) \
    ::Utilities::Common::JsonHelper::ReadField(jsonRecordObject, #field, jsonRecordOut.field);

namespace Utilities::Common {

// A type declared with JSON_RECORD.
template <class T>
concept JsonRecord = std::is_default_constructible_v<T> &&
    requires(const nlohmann::json& json, T& record) {
        { JsonRecordName(static_cast<const T*>(nullptr)) } -> std::convertible_to<const char*>;
        JsonReadFields(json, record);
    };

class JsonHelper {
public:
    // The records of a JSON array of objects, or nothing when the text is not valid JSON, is
    // not an array, or a value has the wrong type; the failure is logged as an error naming
    // the record type and where the bad value sits ("list[2].id").
    template <JsonRecord T>
    static std::optional<std::vector<T>> GetJsonList(const std::string& json) {
        const char* typeName = JsonRecordName(static_cast<const T*>(nullptr));
        try {
            const nlohmann::json wrapper = ParseListWrapper(json);
            std::vector<T> list;
            ReadField(wrapper, "list", list);
            return list;
        } catch (const std::exception& e) {
            LogFailure(typeName, e.what());
        } catch (...) {
            LogFailure(typeName, "unknown error");
        }
        return std::nullopt;
    }

    // What the readers throw: a reason and the path of the bad value, built up as the error
    // leaves nested fields and elements.
    class ReadError : public std::runtime_error {
    public:
        explicit ReadError(const std::string& reason)
            : std::runtime_error(reason), mReason(reason), mMessage(reason) {}
        // Puts `step` (".name" or "[3]") in front of the path.
        void Prepend(const std::string& step);
        // "path: reason", without the leading dot ("list[2].id: expected an integer, ...").
        const char* what() const noexcept override { return mMessage.c_str(); }

    private:
        std::string mReason;
        std::string mPath;
        std::string mMessage;
    };

    // Reads `object[name]` into `out` when the key is present; leaves `out` as it is when not.
    template <class V>
    static void ReadField(const nlohmann::json& object, const char* name, V& out) {
        if (!object.is_object()) throw TypeError("an object", object);
        const auto it = object.find(name);
        if (it == object.end()) return;
        try {
            ReadValue(*it, out);
        } catch (ReadError& e) {
            e.Prepend(std::string(".") + name);
            throw;
        }
    }

    // Reads one value of a supported field type (see the top of this file); throws ReadError.
    template <class V>
    static void ReadValue(const nlohmann::json& json, V& out) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!json.is_boolean()) throw TypeError("a boolean", json);
            out = json.get<bool>();
        } else if constexpr (std::is_integral_v<V>) {
            if (!json.is_number_integer()) throw TypeError("an integer", json);
            out = ToInteger<V>(json);
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!json.is_number()) throw TypeError("a number", json);
            const double value = json.get<double>();
            if (value < std::numeric_limits<V>::lowest() || value > std::numeric_limits<V>::max()) {
                throw ReadError("number out of range: " + json.dump());
            }
            out = static_cast<V>(value);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!json.is_string()) throw TypeError("a string", json);
            out = json.get_ref<const std::string&>();
        } else if constexpr (IsVector<V>::value) {
            if (!json.is_array()) throw TypeError("an array", json);
            out.clear();
            out.reserve(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                typename V::value_type element{};
                try {
                    ReadValue(json[i], element);
                } catch (ReadError& e) {
                    e.Prepend("[" + std::to_string(i) + "]");
                    throw;
                }
                out.push_back(std::move(element));
            }
        } else if constexpr (JsonRecord<V>) {
            if (!json.is_object()) throw TypeError("an object", json);
            JsonReadFields(json, out);
        } else {
            try {
                out = json.get<V>();
            } catch (const nlohmann::json::exception& e) {
                throw ReadError(e.what());
            }
        }
    }

private:
    template <class V>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    template <class V>
    static V ToInteger(const nlohmann::json& json) {
        // nlohmann keeps non-negative literals as unsigned and negative ones as signed.
        if (json.is_number_unsigned()) {
            const uint64_t value = json.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<V>::max())) throw OutOfRange(json);
            return static_cast<V>(value);
        }
        const int64_t value = json.get<int64_t>();
        if constexpr (std::is_unsigned_v<V>) {
            if (value < 0) throw OutOfRange(json);
            if (static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<V>::max())) throw OutOfRange(json);
        } else {
            if (value < std::numeric_limits<V>::min() || value > std::numeric_limits<V>::max()) throw OutOfRange(json);
        }
        return static_cast<V>(value);
    }

    static ReadError TypeError(std::string_view expected, const nlohmann::json& found);
    static ReadError OutOfRange(const nlohmann::json& found);
    // Parses {"list": <json>}; throws nlohmann's parse error on malformed text.
    static nlohmann::json ParseListWrapper(const std::string& json);
    static void LogFailure(std::string_view typeName, std::string_view reason);
};

}  // namespace Utilities::Common
