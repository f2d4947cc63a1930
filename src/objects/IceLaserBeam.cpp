/*
 * Registers IceLaserBeam on top of "LaserBeam", adding no fields here.
 */
#include "objects/IceLaserBeam.h"

#include "platform/engine/ComponentRegistry.h"

STICKDUO_COMPONENT(IceLaserBeam, "LaserBeam") {}
