/*
 * Reads a bone's heading from its world x axis, within -180 to 180.
 */
#include "platform/anim/skeleton/Bone.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace Engine {

float Bone::worldRotation() const {
    return std::atan2(mWorld.xAxis.y, mWorld.xAxis.x) * Mathf::Rad2Deg;
}

}  // namespace Engine
