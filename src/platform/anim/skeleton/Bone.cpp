/*
 * Reads a bone's angle, -180 to 180 degrees, from its world x axis.
 */
#include "platform/anim/skeleton/Bone.h"

#include <cmath>

namespace Engine {

float Bone::worldRotation() const {
    return std::atan2(mWorld.xAxis.y, mWorld.xAxis.x) * 180.0f / 3.14159265358979323846f;
}

}  // namespace Engine
