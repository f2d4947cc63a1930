/*
 * Numbers objects from 1 and keeps the shared record that tells handles their target is gone.
 */
#include "platform/engine/Object.h"

namespace Engine {
namespace {
uint64_t gNextInstanceId = 1;
}

Object::Object() : mId(gNextInstanceId++), mLife(std::make_shared<ObjectLife>()) { mLife->object = this; }

Object::~Object() {
    mLife->alive = false;
    mLife->object = nullptr;
}

}  // namespace Engine
