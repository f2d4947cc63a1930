/*
 * Steps an index through a list of sprite names in an endless coroutine, started at each enabling.
 */
#include "home/ImageChanger.h"

#include "platform/engine/ComponentRegistry.h"

void ImageChanger::Awake() { mIndex = 0; }

void ImageChanger::OnEnable() { StartCoroutine(Cycle()); }

Engine::Routine ImageChanger::Cycle() {
    for (;;) {
        co_await Engine::WaitForSeconds(kInterval);
        // Tested after the wait, so an empty list neither spins without pause nor reaches the
        // modulo by zero.
        if (imgSkins.empty()) continue;
        mIndex = (mIndex + 1) % static_cast<int>(imgSkins.size());
        if (imgIcon) imgIcon->spriteName = imgSkins[static_cast<size_t>(mIndex)];
    }
}

STICKDUO_COMPONENT(ImageChanger) { type.Field(FIELD(imgIcon)) .Field(FIELD(imgSkins)); }
