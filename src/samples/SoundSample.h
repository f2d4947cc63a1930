#pragma once
// The sound sample: every shipped sound played in turn, and the loop "fan" at the
// origin heard by a listener walking from x = -10 to 10 and back (it falls silent 8
// units away). Needs a SoundSystem (it plays through SoundSystem::Current()).
namespace Engine {

class World;
class SoundSampleDirector;

class SoundSample {
public:
    // Adds the sample's objects ("Listener", "Fan", "SoundSample") to the world; they
    // join at the next commit point. Returns the director.
    static SoundSampleDirector* Build(World& world);
};

}  // namespace Engine
