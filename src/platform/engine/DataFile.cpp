#include "platform/engine/DataFile.h"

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

nlohmann::json DataFile::Parse(std::string_view text, const std::string& label, bool quoteText) {
    // The callback sees every value as it is parsed: deeper nesting is refused before the
    // recursive parts of the JSON library (copies, dumps) could run out of stack on it.
    const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth >= kMaxDepth) throw std::length_error("nesting deeper than " + std::to_string(kMaxDepth));
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        if (!quoteText) throw DataError(label, "", "", "", "not valid JSON (at byte " + std::to_string(e.byte) + ")");
        throw DataError(label, "", "", "", std::string("not valid JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // Out of range: a number no double holds.
        if (!quoteText) throw DataError(label, "", "", "", "a number is out of range");
        throw DataError(label, "", "", "", std::string("a value is out of range: ") + e.what());
    } catch (const std::length_error& e) {
        throw DataError(label, "", "", "", std::string("not valid JSON: ") + e.what());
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
