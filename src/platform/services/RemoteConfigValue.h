#pragma once
// One value of the remote configuration. Values travel as text; the typed reads parse
// that text strictly and throw RemoteConfigValueError when it is not of the type asked
// for (a missing value reads as the empty text, which no number parses).
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

class RemoteConfigValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteConfigValue {
public:
    // Where the value came from: nowhere (the key is unknown), the in-app defaults, or a
    // fetched and activated configuration.
    enum class Source { Static, Default, Remote };

    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, Source source) : mText(std::move(text)), mSource(source) {}
    // A JSON value as its text: strings as they are, numbers and booleans as written,
    // anything else as compact JSON.
    static RemoteConfigValue FromJson(const nlohmann::json& value, Source source);

    // A decimal integer with an optional sign, nothing around it ("20", "-3").
    int64_t LongValue() const;
    // A decimal number ("20", "2.5", "-1e3"); not "nan" or "inf".
    double DoubleValue() const;
    // "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off"/"" (any case).
    bool BooleanValue() const;
    const std::string& StringValue() const { return mText; }
    Source source() const { return mSource; }

private:
    std::string mText;
    Source mSource = Source::Static;
};

}  // namespace Engine
