#include "platform/engine/DataFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace Engine {

std::string DataFile::ReadText(const std::filesystem::path& file, const std::string& label, std::uintmax_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) throw DataError(label, "", "", "", "cannot open the file");
    if (!std::filesystem::is_regular_file(status)) throw DataError(label, "", "", "", "not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw DataError(label, "", "", "", "cannot read the file's size: " + ec.message());
    if (size > maxBytes)
        throw DataError(label, "", "", "", "the file is " + std::to_string(size) + " bytes, more than the " +
                                               std::to_string(maxBytes) + " a data file may have");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(label, "", "", "", "cannot open the file");
    // Read no more than the limit even if the file grew since it was measured.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) throw DataError(label, "", "", "", "cannot read the file");
    return text;
}

namespace {

// The deepest nesting of arrays and objects in JSON text with comments, skipping strings
// and comments; stops counting once past `limit`. A scan of the text, so the parse itself
// runs without a per-value callback.
int DataNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

nlohmann::json DataFile::Parse(std::string_view text, const std::string& label, bool quoteText) {
    // Deeper nesting is refused before the recursive parts of the JSON library (copies,
    // dumps, comparisons) could run out of stack on it.
    if (DataNestingDepth(text, kMaxDepth) > kMaxDepth)
        throw DataError(label, "", "", "", "not valid JSON: nesting deeper than " + std::to_string(kMaxDepth));
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        if (!quoteText) throw DataError(label, "", "", "", "not valid JSON (at byte " + std::to_string(e.byte) + ")");
        throw DataError(label, "", "", "", std::string("not valid JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // Out of range: a number no double holds.
        if (!quoteText) throw DataError(label, "", "", "", "a number is out of range");
        throw DataError(label, "", "", "", std::string("a value is out of range: ") + e.what());
    }
}

std::optional<float> DataFile::Float(const nlohmann::json& j, double limit) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!(std::fabs(v) <= limit)) return std::nullopt;  // NaN fails too
    return static_cast<float>(v);
}

nlohmann::json DataFile::Read(const std::filesystem::path& file, const std::string& label) {
    return Parse(ReadText(file, label), label);
}

}  // namespace Engine
