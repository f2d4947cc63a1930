#include "level/FreePickOffers.h"

bool FreePickOffers::Taken(const std::string& scene, const std::string& kind) { return sTaken.contains({scene, kind}); }

void FreePickOffers::Take(const std::string& scene, const std::string& kind) { sTaken.insert({scene, kind}); }

void FreePickOffers::Clear() { sTaken.clear(); }
