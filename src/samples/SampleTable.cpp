/*
 * Ties each sample name to the function that builds its scene, and holds the component catalogue
 * the samples share. Samples() hands out both as one table made on first call.
 */
#include "samples/SampleTable.h"

#include "samples/InputSample.h"
#include "samples/PhysicsSample.h"
#include "samples/RenderSamples.h"
#include "samples/SkeletonSample.h"
#include "samples/SoundSample.h"
#include "samples/TweenSample.h"
#include "samples/UiSample.h"

namespace Engine {

namespace {

// Builders are plain function pointers, so a lambda here must stay without captures.
const SampleEntry kSamples[] = {
    {"physics", [](World& w) { PhysicsSample::Build(w); }, true},
    {"drawing", BuildDrawingSample, false},
    {"particles", BuildParticleSample, false},
    {"input", [](World& w) { InputSample::Build(w); }, false},
    {"sound", [](World& w) { SoundSample::Build(w); }, false},
    {"tweens", [](World& w) { TweenSample::Build(w); }, false},
    {"ui", [](World& w) { UiSample::Build(w); }, false},
    {"skeleton", BuildSkeletonSample, false},
    {"skeleton-animations", BuildSkeletonAnimationSample, false},
    {"skeleton-ui", BuildSkeletonViewSample, false},
};

}  // namespace

// Created on first call, so a registration during static initialisation finds it ready.
ComponentCatalogue& SampleComponents() {
    static ComponentCatalogue catalogue;
    return catalogue;
}

const SampleTable& Samples() {
    static const SampleTable table{kSamples, &SampleComponents()};
    return table;
}

}  // namespace Engine
