#pragma once
// Where the pointer (mouse or first finger) is in the world, as seen by a camera.
#include "platform/engine/Vector3.h"

namespace Engine {
class Camera;
}

namespace Utilities::Common {

class CameraHelper {
public:
    // The world position under the pointer with z = 0; the camera's centre (z = 0) when
    // there is no camera or no input.
    static Engine::Vector3 MousePointToWorldPoint(const Engine::Camera* camera);
};

}  // namespace Utilities::Common
