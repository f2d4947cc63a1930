/*
 * Sets the object's world rotation back to zero, writing only when it differs.
 */
#include "objects/ObjectNoRotate.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

void ObjectNoRotate::LateUpdate() {
    if (transform().rotation() != 0.0f) transform().rotation(0.0f);
}

STICKDUO_COMPONENT(ObjectNoRotate) {}
