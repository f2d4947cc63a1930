#pragma once
// The files in which the local services record what they were asked, for tests and for
// a developer to read: JSON lines appended one record at a time (analytics,
// attribution) and whole JSON documents rewritten on every change (review,
// notifications). A file that cannot be written is reported once per path as a
// warning; the service goes on.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"

namespace Engine {

class ServiceFiles {
public:
    // Appends `record` as one line (compact JSON, '\n'), creating the file and its folder.
    static bool AppendLine(const std::filesystem::path& file, const nlohmann::json& record);
    // Replaces the file's content with `document` (pretty-printed), through a temporary
    // file so a reader never sees half of it.
    static bool WriteDocument(const std::filesystem::path& file, const nlohmann::json& document);
    // "2024-05-01T12:00:00.125Z": UTC with milliseconds.
    static std::string UtcText(Clock::TimePoint t);
    // "2024-05-01 14:00:00": local time, as a person reads a schedule.
    static std::string LocalText(Clock::TimePoint t);
};

}  // namespace Engine
