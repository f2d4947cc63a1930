/*
 * Converts configuration text to typed values on each read and keeps no parsed result. The number
 * reads demand that the whole text is consumed and throw an error quoting it otherwise, while the
 * boolean read matches a fixed list of words.
 */
#include "platform/services/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

RemoteConfigValue RemoteConfigValue::FromJson(const nlohmann::json& value, Source source) {
    // dump() would put quotes around a string, so strings are taken directly; the number 20
    // becomes "20" through dump().
    if (value.is_string()) return RemoteConfigValue(value.get<std::string>(), source);
    return RemoteConfigValue(value.dump(), source);
}

int64_t RemoteConfigValue::LongValue() const {
    const char* begin = mText.data();
    const char* end = begin + mText.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes '-' only
    int64_t out = 0;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars stops at the first character that does not fit, so "20x" is caught by ptr != end,
    // and a number beyond 64 bits by ec.
    if (mText.empty() || ec != std::errc() || ptr != end)
        throw RemoteConfigValueError(Quote(mText) + " is not a 64-bit integer");
    return out;
}

double RemoteConfigValue::DoubleValue() const {
    // strtod, not from_chars: the library of the web build has no floating from_chars.
    if (mText.empty() || std::isspace(static_cast<unsigned char>(mText.front())))
        throw RemoteConfigValueError(Quote(mText) + " is not a number");
    char* end = nullptr;
    double out = std::strtod(mText.c_str(), &end);
    if (end != mText.c_str() + mText.size() || !std::isfinite(out))
        throw RemoteConfigValueError(Quote(mText) + " is not a number");
    return out;
}

bool RemoteConfigValue::BooleanValue() const {
    const std::string t = Lower(mText);
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off" || t.empty()) return false;
    throw RemoteConfigValueError(Quote(mText) + " is not a boolean");
}

}  // namespace Engine
