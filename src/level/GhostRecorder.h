#pragma once
// Records the level being played as a GhostTrace (`stickduo --record-ghost FILE`): from
// the level's first frame, "/StickmanBlue" and "/StickmanRed" every GhostTrace::kInterval
// seconds of game time, written to `file` when the level is won (the level controller
// leaving by a win). tools/record_ghosts.sh plays every recorded solution with it. The
// host puts it on a persistent object, so it sees the level whichever scene came first.
#include <string>

#include "level/GhostTrace.h"
#include "platform/engine/Component.h"

class GhostRecorder : public Engine::Component {
public:
    std::string file;

    void LateUpdate() override;

private:
    void Write();

    std::string mScene;
    double mStart = 0.0;
    bool mDone = false;
    GhostTrace mTrace;
};
