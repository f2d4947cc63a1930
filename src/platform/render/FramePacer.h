#pragma once
// When the next frame of a window may start: a frame loop asks after every frame how
// long to sleep, so it never spins. Times are seconds on one steady clock.
//
// Two ways to pace:
// - a timer: frames start on a fixed grid of 1 / rate seconds (absolute deadlines, so a
//   frame that overruns is made up by the next ones and the average stays at the rate;
//   after a stall of more than a frame the grid restarts instead of racing to catch up);
// - vsync: a present that waits for the display paces the loop by itself. Whether it
//   really waits is checked, not trusted (a software OpenGL under a virtual X server
//   accepts vsync and returns at once): the first presents are capped at twice the rate
//   and timed, and vsync is used only when they came about a display period apart.
//   Frames that present nothing (a still screen) and rates below the display's (the
//   battery saver) always go by the timer.
#include <vector>

namespace Engine {

class FramePacer {
public:
    enum class Vsync { Off, Checking, Works, Broken };
    // How many presents are timed before vsync is judged.
    static constexpr int kVsyncSamples = 20;

    // `framesPerSecond` is clamped to 1..1000. `displayRate`: the display's refresh rate
    // (frames per second, 0 when unknown: the rate is used). `vsync`: whether presents
    // were asked to wait for the display.
    FramePacer(double framesPerSecond, double displayRate, bool vsync);

    // A new target rate (the battery saver turned on or off); takes effect on the next frame.
    void SetRate(double framesPerSecond);
    double rate() const { return mRate; }

    // Called when a frame is done, with the time now and whether the frame presented a
    // picture. Returns the seconds to sleep before the next frame starts (0: at once).
    double EndFrame(double now, bool presented);

    Vsync vsync() const { return mVsync; }
    // The median time between the timed presents, once vsync was judged (else 0).
    double measuredPresentInterval() const { return mMeasured; }

private:
    double TimerWait(double now, double period);

    double mRate = 60;
    double mDisplayPeriod = 1.0 / 60;
    Vsync mVsync = Vsync::Off;
    bool mStarted = false;
    double mNext = 0;          // when the next frame starts on the timer's grid
    double mLastPresent = -1;  // while checking vsync
    std::vector<double> mIntervals;
    double mMeasured = 0;
};

}  // namespace Engine
