/*
 * Binds the string keys of scene data to the public members of two component types, one Field call
 * for each settable member.
 */
#include "platform/sound/SoundComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SoundSampleDirector.h"

namespace Engine {

void RegisterSoundComponents(ComponentRegistry& registry) {
    // The string is the data's key and the pointer is the C++ side, so a member can be renamed
    // freely, but changing its string breaks data that uses it.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute);
    registry.Register<SoundSampleDirector>("SoundSampleDirector")
        .Field("sounds", &SoundSampleDirector::sounds)
        .Field("gap", &SoundSampleDirector::gap)
        .Field("listener", &SoundSampleDirector::listener)
        .Field("listenerSpeed", &SoundSampleDirector::listenerSpeed)
        .Field("listenerRange", &SoundSampleDirector::listenerRange);
}

}  // namespace Engine
