#pragma once
// The one way the game reads a data file (scenes, prefabs, clips, the build list, input,
// skins and tables, settings, remote values, automation scripts). A file is read only when
// it is a regular file of at most `kMaxBytes` (a device, a FIFO or a directory named by
// mistake would hang the start or exhaust memory), and JSON is parsed with comments
// allowed, nesting at most `kMaxDepth` deep. Every fault, a number out of range
// included, is a DataError naming the file.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/DataError.h"

namespace Engine {

class DataFile {
public:
    // The largest data file read, in bytes: far above any shipped file (the largest is
    // some 25 KB), far below what would hurt.
    static constexpr std::uintmax_t kMaxBytes = 4u << 20;
    // How deep arrays and objects may nest; shipped data nests less than 10 deep.
    static constexpr int kMaxDepth = 64;

    // The whole text of `file`; a DataError naming `label` when it is missing, not a
    // regular file, larger than `maxBytes` or unreadable.
    static std::string ReadText(const std::filesystem::path& file, const std::string& label,
                                std::uintmax_t maxBytes = kMaxBytes);
    // Parses JSON text (comments allowed). A syntax error, a number beyond the range of a
    // double (1e999), or nesting deeper than kMaxDepth is a DataError naming `label`.
    // `quoteText` false leaves the parser's quote of the text out of a syntax error (only
    // the byte position), for files that may hold secrets.
    static nlohmann::json Parse(std::string_view text, const std::string& label, bool quoteText = true);
    // ReadText then Parse.
    static nlohmann::json Read(const std::filesystem::path& file, const std::string& label);

    // A JSON number as a float, when it is one within +-limit (by default the range of a
    // float, so the conversion is exact enough and never infinite); nothing otherwise.
    static std::optional<float> Float(const nlohmann::json& j, double limit = std::numeric_limits<float>::max());
};

}  // namespace Engine
