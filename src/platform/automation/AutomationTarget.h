#pragma once
// What an automation script drives: the running game. The host implements it; layers
// that are not there (no input or UI module in a tool) answer with an error that the
// script reports at its line.
#include <string>
#include <vector>

namespace Engine {

class AutomationTarget {
public:
    virtual ~AutomationTarget() = default;
    // Runs one frame of FrameSeconds() of real time.
    virtual void StepFrame() = 0;
    virtual double FrameSeconds() const = 0;
    // hold/release/press ACTION, axis ACTION VALUE, key NAME.
    virtual bool Input(const std::string& verb, const std::vector<std::string>& args, std::string& error) {
        (void)verb; (void)args;
        error = "there is no input layer in this build";
        return false;
    }
    // A click (pointer down and up) on the UI element at an object path.
    virtual bool Click(const std::string& path, std::string& error) {
        (void)path;
        error = "there is no UI layer in this build";
        return false;
    }
    // Seconds of real time before the button at `path`, just shown, takes taps (0: now,
    // or nothing there).
    virtual double TapGuardLeft(const std::string& path) {
        (void)path;
        return 0.0;
    }
    // Whether a finger could press the element at `path`, wholly on screen and uncovered.
    virtual bool Clickable(const std::string& path, std::string& error) {
        (void)path;
        error = "there is no UI layer in this build";
        return false;
    }
    virtual bool Screenshot(const std::string& file, std::string& error) {
        (void)file;
        error = "there is no drawing layer in this build";
        return false;
    }
    // Headless: the screen the game lays out for and screenshots are drawn at, pixels.
    virtual bool ScreenSize(int width, int height, std::string& error) {
        (void)width;
        (void)height;
        error = "this build cannot change its screen";
        return false;
    }
    // "service ..." commands: what the local services do next.
    virtual bool Service(const std::vector<std::string>& args, std::string& error) {
        (void)args;
        error = "there are no local services in this build";
        return false;
    }
    // The phone going to the background (true) and coming back (false).
    virtual void ApplicationPause(bool paused) = 0;
    // The window losing (false) and regaining (true) the keyboard focus: another window
    // in front, a phone's system panel pulled over the game.
    virtual void ApplicationFocus(bool focused) { (void)focused; }
    // True once the host has been asked to end (a signal): the script stops before its
    // next frame and fails with "stopped".
    virtual bool StopRequested() const { return false; }
};

}  // namespace Engine
