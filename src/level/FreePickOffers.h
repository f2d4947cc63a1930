#pragma once
// The run's memory of the levels' once-per-run free picks (StickmanManager's
// freePickOncePerRun): for each level scene and pickup kind ("LiveItem", "MagnetItem"),
// whether its free pick has been taken. Empty when the program starts and never stored:
// a new run of the game offers every free pick again. Only the level controller writes
// it; tests read it and Clear() it between the runs they play in one process.
#include <set>
#include <string>
#include <utility>

class FreePickOffers {
public:
    static bool Taken(const std::string& scene, const std::string& kind);
    static void Take(const std::string& scene, const std::string& kind);
    static void Clear();

private:
    static inline std::set<std::pair<std::string, std::string>> sTaken;
};
