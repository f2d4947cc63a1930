#pragma once
// Attribution without a network: every event is appended to a JSON-lines file
// (attribution.jsonl in the data directory), one record a line:
//   {"event":"af_level_achieved","params":{"Level":"7"},"time":"2024-05-01T12:00:00.125Z","seq":12}
// `seq` orders the records of all the local services' files of one run; `time` is UTC.
#include <cstdint>
#include <filesystem>

#include "platform/services/AttributionService.h"

namespace Engine {

class LocalAttributionService : public AttributionService {
public:
    // `sequence` is shared by the services that write record files; it outlives this.
    LocalAttributionService(std::filesystem::path file, uint64_t& sequence);

    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;

    const std::filesystem::path& file() const { return mFile; }
    int eventCount() const { return mEvents; }

private:
    std::filesystem::path mFile;
    uint64_t& mSequence;
    int mEvents = 0;
};

}  // namespace Engine
