// Every test case starts as a new run of the game would. The state that belongs to a
// World needs nothing: each case makes its own world, which starts fresh. What stays
// process-wide on purpose (Config's tunable constants and run state, the kit's points
// of entry kept across scene loads) is put back to its initial values here, before each
// case's fixture is made, so no fixture keeps a reset list of its own.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "platform/kit/managers/GameManager.h"

namespace {

class FreshRun : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        Config::ResetConstants();
        Config::onSkinUnlocked = nullptr;
        Engine::GameManager::ClearPointsOfEntry();
    }
};

// gtest's own main runs the cases; the listener joins before it does.
const bool kFreshRunListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    return true;
}();

}  // namespace
