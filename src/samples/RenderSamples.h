#pragma once
// Sample scenes of the drawing features, built in code, each a function that fills a
// world (with its own camera). They double as screenshot tests and as the benchmark
// scene, and show how each feature is used:
// - BuildDrawingSample: sprites of every shape kind, tints and alpha, sorting, sliced
//   platforms, a scrolling water quad, a light beam and a rope (lines), a trail, shape
//   renderers (hills, a mirror) and world text with colour markup;
// - BuildParticleSample: a fountain, sparkles, a flame with smoke, a fan's air column
//   and a confetti burst;
// - BuildBenchmarkSample: a busy level for the draw budget (300 sprites, 20 lines,
//   2 particle systems of 200 particles, 40 labels).
// Their sprites ("sample/...") are added to SpriteLibrary::Default() on first use.
// The camera keeps the stage width (10.8 units) on a portrait screen.
namespace Engine {

class World;

void AddSampleSprites();
void BuildDrawingSample(World& world);
void BuildParticleSample(World& world);
void BuildBenchmarkSample(World& world);

}  // namespace Engine
