/*
 * Keeps the taken picks as a set of scene and kind pairs in the current WorldStates, so taking the
 * same pair twice changes nothing.
 */
#include "level/FreePickOffers.h"

#include <set>
#include <utility>

#include "platform/engine/WorldState.h"

namespace {

struct TakenPicks {
    std::set<std::pair<std::string, std::string>> taken;
};

// Looked up at each call and not kept, so the answer follows whichever world is current; null
// without one.
TakenPicks* CurrentPicks() {
    Engine::WorldStates* states = Engine::WorldStates::Current();
    return states ? &states->Get<TakenPicks>() : nullptr;
}

}  // namespace

bool FreePickOffers::Taken(const std::string& scene, const std::string& kind) {
    const TakenPicks* picks = CurrentPicks();
    return picks && picks->taken.contains({scene, kind});
}

void FreePickOffers::Take(const std::string& scene, const std::string& kind) {
    if (TakenPicks* picks = CurrentPicks()) picks->taken.insert({scene, kind});
}

void FreePickOffers::Clear() {
    if (TakenPicks* picks = CurrentPicks()) picks->taken.clear();
}
