#pragma once
// A timed firework: the first time its object is shown, it waits 0.6 s, then shows its
// bursts one by one 0.6 s apart (scaled time), each with soundFirework played once at
// the firework's position. Showing it again in the same scene does not replay the
// sequence; hiding it midway ends the sequence where it is.
//
// The bursts are hidden when the firework wakes. Each one pops in as it shows: its
// scale grows from 20 % to its own in 0.45 s (OutBack).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

class FireworkUI : public Engine::Component {
public:
    // Level data.
    std::vector<Engine::Ref<Engine::GameObject>> childs;  // the bursts, in the order they show
    std::string soundFirework;                            // sound name, once per burst

    // Seconds before the first burst, and between bursts.
    static constexpr float kInterval = 0.6f;

    void Awake() override;
    void Start() override;

private:
    Engine::Routine ShowBursts();
    // The one place sounds leave this effect: a plain one-shot at a world position.
    static void PlayClipOnce(const std::string& clip, Engine::Vector3 position);
};
