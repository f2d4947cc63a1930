#pragma once
// Small value types shared by tweens, sequences and the transform shortcuts.
namespace Engine {

// How a tween with more than one loop plays its loops.
enum class LoopType {
    Restart,      // every loop runs from the start value to the end value again
    Yoyo,         // odd loops run back from the end value to the start value (the ease mirrored in time)
    Incremental,  // every loop adds (end - start) to both ends: a move by +2 looped 3 times ends at +6
};

// How a rotation tween reaches its angle (degrees, counter-clockwise, z only).
enum class RotateMode {
    Fast,           // to the absolute angle by the shortest way (at most half a turn), ending exactly on it
    FastBeyond360,  // to the absolute angle exactly as given: from 0 to 1080 is three full turns
    Add,            // by the given angle from where it is when it starts, every full turn kept
};

}  // namespace Engine
