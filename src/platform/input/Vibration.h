#pragma once
// Makes the player's device vibrate: the game controller used last rumbles (through
// SDL). Without a controller (a keyboard, a headless run) nothing happens. Whether the
// player wants vibration at all is the game's setting, checked before calling this.
namespace Engine {

class Vibration {
public:
    struct Request {
        int durationMs = 0;
        float strength = 0.0f;  // 0..1
        bool delivered = false; // a controller took it
    };

    // `strength` 0..1 of both motors, for `durationMs` milliseconds (a newer call
    // replaces a running rumble).
    static void Vibrate(int durationMs, float strength = 1.0f);
    // The latest request and how many were made (for tests and the automation log).
    static const Request& lastRequest();
    static int requestCount();
};

}  // namespace Engine
