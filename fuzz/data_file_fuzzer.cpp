// Any bytes as a data file: the guarded parse, then the readers of the data tables (the
// skin catalogue's records, the spin wheel's slots and milestones) and the number checks
// on every value. Nothing may crash,
// hang or leak; every fault must be a DataError or a reported failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "home/SkinCatalogue.h"
#include "home/SpinTable.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"

namespace {

void CheckNumbers(const nlohmann::json& j) {
    if (j.is_number()) {
        (void)Engine::DataFile::Float(j);
        (void)Engine::DataFile::Float(j, 1e4);
    } else if (j.is_structured()) {
        for (const auto& v : j) CheckNumbers(v);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The readers report every fault they refuse; printing them would be most of the run.
    static const bool quiet = [] {
        Engine::Log::SetStderrLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CheckNumbers(Engine::DataFile::Parse(text, "fuzz.json"));
    } catch (const Engine::DataError&) {
    }
    std::string fault;
    (void)SkinCatalogue::Read(text, 28, fault);
    (void)SpinTable::ParseItems(text, "fuzz.json", fault);
    (void)SpinTable::ParseMileStones(text, "fuzz.json", fault);
    return 0;
}
