/*
 * Writes JSON records to disk and turns time points into text. One writer appends a line, the
 * other swaps in a whole file. Both create the folder first and share one memory of paths already
 * warned about, so a path that keeps failing logs once while each failed call still returns false.
 */
#include "platform/services/ServiceFiles.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

void WarnOnce(const std::filesystem::path& file) {
    static std::set<std::string> warned;
    if (warned.insert(file.string()).second)
        Log::Warning("local services: cannot write " + file.string() + "; its records are lost");
}

bool EnsureFolder(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return !ec;
}

}  // namespace

bool ServiceFiles::AppendLine(const std::filesystem::path& file, const nlohmann::json& record) {
    // The result is not needed here: without the folder the stream fails to open, and the check
    // below reports it.
    EnsureFolder(file);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // Invalid UTF-8 is replaced, since dump would otherwise throw on it.
    if (out) out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        WarnOnce(file);
        return false;
    }
    return true;
}

bool ServiceFiles::WriteDocument(const std::filesystem::path& file, const nlohmann::json& document) {
    EnsureFolder(file);
    // The inner block closes the temporary file before the rename, which some platforms refuse on
    // an open file.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        if (out) out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) {
            WarnOnce(file);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        WarnOnce(file);
        return false;
    }
    return true;
}

std::string ServiceFiles::UtcText(Clock::TimePoint t) {
    std::tm utc = Clock::ToUtc(t);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    // The remainder keeps the sign of the count: 250 ms before the epoch gives -250, which becomes
    // 750.
    if (ms < 0) ms += 1000;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return buf;
}

std::string ServiceFiles::LocalText(Clock::TimePoint t) {
    std::tm local = Clock::ToLocal(t);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

}  // namespace Engine
