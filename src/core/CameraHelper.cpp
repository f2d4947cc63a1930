#include "core/CameraHelper.h"

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace Utilities::Common {

Engine::Vector3 CameraHelper::MousePointToWorldPoint(const Engine::Camera* camera) {
    if (!camera) return {};
    Engine::Vector2 pointer;
    if (Engine::InputSystem* input = Engine::InputSystem::Current()) {
        // A finger that is down wins over the mouse cursor.
        const auto& pointers = input->pointers();
        pointer = pointers.empty() ? input->mousePosition() : pointers.front().position;
    } else {
        pointer = {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f};
    }
    // Pointers count from the window's top-left, the camera's drawing pixels too.
    Engine::Vector2 world = camera->PixelToWorld(pointer);
    return {world.x, world.y, 0.0f};
}

}  // namespace Utilities::Common
