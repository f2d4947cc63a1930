#pragma once
// Loads every scene of the build list into a scratch world, without running it, and
// reports each one that does not load: the check CI runs over the shipped data.
#include <string>
#include <vector>

#include "platform/engine/SceneLoader.h"

namespace Engine {

class SceneChecker {
public:
    struct Result {
        std::string scene;
        bool ok = false;
        std::string error;
        size_t objects = 0;
    };
    static std::vector<Result> CheckAll(const SceneLoader& loader, const std::vector<std::string>& buildList);
};

}  // namespace Engine
