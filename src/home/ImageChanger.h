#pragma once
// A picture that cycles through a list: every 3 s of scaled time imgIcon shows the next
// of imgSkins (sprite names), back to the first after the last. The cycle starts at
// index 0, so the picture set in the scene shows first and imgSkins[1] after 3 s (with
// one picture, imgSkins[0] is shown again every 3 s). The cycle runs while the object is
// active; shown again after being hidden, it goes on from where it was, 3 s later.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/UIImage.h"

class ImageChanger : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::UIImage> imgIcon;
    std::vector<std::string> imgSkins;

    // Seconds each picture shows.
    static constexpr float kInterval = 3.0f;

    // The picture of imgSkins shown now (0 before the first change).
    int index() const { return mIndex; }

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine Cycle();

    int mIndex = 0;
};
