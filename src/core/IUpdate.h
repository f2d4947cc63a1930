#pragma once
// A per-frame updater of the scheduler (CoroutineMediatorCore::AddUpdate).

namespace Utilities::Common {

class IUpdate {
public:
    virtual ~IUpdate() = default;
    // Once a frame while registered, with the real (unscaled) frame time in seconds, so it
    // keeps running while the game is paused.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace Utilities::Common
