#pragma once
// A timed effect made of particle systems: those on its object and its children,
// inactive ones too, gathered once when it initialises. Play restarts every one of them
// from its start with no particles left over; Stop stops their emission (live particles
// fly on); Clear removes their particles.
//
// `lifeTime` 0 or less is computed when it initialises: the longest a non-looping
// system runs (start delay + duration + the longest start lifetime), seconds; with only
// looping systems it stays 0, and the effect never hides itself. An empty `renderers`
// list becomes the systems, so SetSortingOrder orders them.
#include <vector>

#include "platform/engine/Object.h"
#include "ui/CFX_Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Utilities::Components {

class CFX_ParticleEffect : public CFX_Component {
public:
    void Play(bool pAutoDeactive, float pCustomLifeTime) override;
    void Stop() override;
    void Clear() override;

    const std::vector<Engine::Ref<Engine::ParticleSystem>>& systems() const { return mSystems; }

protected:
    void Validate() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> mSystems;
};

}  // namespace Utilities::Components
