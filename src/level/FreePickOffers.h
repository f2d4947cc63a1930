#pragma once
// The run's memory of the levels' once-per-run free picks (StickmanManager's
// freePickOncePerRun): for each level scene and pickup kind ("LiveItem", "MagnetItem"),
// whether its free pick has been taken. It belongs to the current World, which lives as
// long as the game runs: empty when the program starts, never stored, so a new run of
// the game offers every free pick again (and a test's new world starts with none
// taken). Without a world nothing is taken and Take does nothing. Only the level
// controller writes it; tests read it.
#include <string>

class FreePickOffers {
public:
    static bool Taken(const std::string& scene, const std::string& kind);
    static void Take(const std::string& scene, const std::string& kind);
    // Forgets every pick taken in this run.
    static void Clear();
};
