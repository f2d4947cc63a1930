#pragma once
// Sample scenes of the skeletal runtime, built in code (each with its camera, keeping the
// 10.8-unit stage width on a portrait screen). They double as screenshot tests:
// - BuildSkeletonSample: the line-up of every skin, its two team variants side by side
//   ("0_1" "0_2", "1_1" "1_2" ...), in a few gentle animations, each labelled with its id;
// - BuildSkeletonAnimationSample: one stickman per animation of the rig, labelled, in
//   varied skins, some facing left;
// - BuildSkeletonViewSample: the same rig as UI elements (SkeletonView) on a screen
//   canvas "Skeleton Canvas", as a home screen shows them: two models on a podium
//   ("Podium/Model 1" in team 1 waving, "Podium/Model 2" in team 2 facing left), their
//   name plates (kSamplePlateColor) drawn over their feet, and a row of skin cards
//   "Cards/Card <skin>" each with its "Figure": one in a cap, one in a top hat, one faded
//   to half by a CanvasGroup ("Cards/Faded/Card 13_1"), one locked, drawn as a dark
//   silhouette by its colour ("Cards/Card 20_2"). It needs a UISystem to be drawn.
// The world stickmen are SkeletonAnimation components named "Skin <name>" and
// "Anim <animation>"; their positions are kSample... below so tests can find pixels.
#include "platform/engine/Color.h"

namespace Engine {

class World;

void BuildSkeletonSample(World& world);
void BuildSkeletonAnimationSample(World& world);
void BuildSkeletonViewSample(World& world);

// Line-up layout (world units): 4 pairs a row, 7 rows, feet on these lines.
constexpr float kSampleFirstRowFeetY = 6.55f;
constexpr float kSampleRowStep = 2.5f;
constexpr float kSamplePairStep = 2.7f;
constexpr float kSampleFirstPairX = -4.05f;
constexpr float kSampleVariantOffset = 0.62f;  // variant 1 left of the pair's centre, 2 right
constexpr float kSampleScale = 0.92f;
constexpr Color kSamplePlateColor{0.2f, 0.25f, 0.33f, 1.0f};

}  // namespace Engine
