#pragma once
// Registers the sound module's components with the scene data registry.
namespace Engine {
class ComponentRegistry;
// AudioSource (clip, loop, volume, pitch, spatialBlend, maxDistance, playOnAwake, mute)
// and the sample's SoundSampleDirector.
void RegisterSoundComponents(ComponentRegistry& registry);
}  // namespace Engine
