#pragma once
// A level's recorded solution as a path: where each stickman was, and which way it
// faced, every kInterval seconds of game time from the level's first frame to its win.
// Written by GhostRecorder (tools/record_ghosts.sh plays every recorded solution) to
// assets/ghosts/<scene>.json and played by StickmanGhost:
//
//   { "level": "Level 4", "interval": 0.1,
//     "samples": [ [bx, by, bFacing, rx, ry, rFacing], ... ] }   facing: 1 right, -1 left
//
// Reading checks the whole file and names the field of the first fault (DataError).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"

class GhostTrace {
public:
    static constexpr float kInterval = 0.1f;  // seconds of game time between samples
    static constexpr int kFigures = 2;        // blue (order 0), then red

    struct Pose {
        Engine::Vector2 position;
        bool facingRight = true;
    };
    struct Sample {
        Pose figures[kFigures];
    };

    std::string level;
    float interval = kInterval;
    std::vector<Sample> samples;

    float duration() const { return samples.empty() ? 0.0f : interval * static_cast<float>(samples.size() - 1); }
    // Figure `figure` `seconds` into the trace, between samples linearly (facing from the
    // earlier one); held at the ends.
    Pose At(int figure, float seconds) const;
    // The time of the sample where figure `figure` is nearest to `position` (the first of
    // equals): where a ghost starts to show the way on from here.
    float NearestTime(int figure, Engine::Vector2 position) const;

    static GhostTrace Parse(std::string_view text, const std::string& file);
    std::string ToJson() const;
};
