#pragma once
// The install-attribution service: the game only sends events with text values (the
// service is started and configured outside the game's code).
#include <map>
#include <string>

namespace Engine {

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) = 0;
};

}  // namespace Engine
