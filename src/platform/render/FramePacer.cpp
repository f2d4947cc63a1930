#include "platform/render/FramePacer.h"

#include <algorithm>

namespace Engine {

FramePacer::FramePacer(double framesPerSecond, double displayRate, bool vsync)
    : mVsync(vsync ? Vsync::Checking : Vsync::Off) {
    SetRate(framesPerSecond);
    mDisplayPeriod = displayRate > 0 ? 1.0 / displayRate : 1.0 / mRate;
}

void FramePacer::SetRate(double framesPerSecond) { mRate = std::clamp(framesPerSecond, 1.0, 1000.0); }

double FramePacer::TimerWait(double now, double period) {
    // mNext: when the next frame starts; after the call, when the one after it does.
    if (!mStarted || now - mNext > period) {
        // The first frame, or a stall (a window being dragged, a breakpoint): start the
        // grid again from now rather than running frames back to back to catch up.
        mStarted = true;
        mNext = now + period;
    }
    const double wait = std::max(0.0, mNext - now);
    mNext += period;
    return wait;
}

double FramePacer::EndFrame(double now, bool presented) {
    const double period = 1.0 / mRate;
    // Below the display's rate vsync alone would run too fast: the timer paces.
    const bool vsyncPaces = presented && mRate * mDisplayPeriod > 0.99;
    if (mVsync == Vsync::Checking && presented) {
        if (mLastPresent >= 0) mIntervals.push_back(now - mLastPresent);
        mLastPresent = now;
        if (static_cast<int>(mIntervals.size()) >= kVsyncSamples) {
            std::nth_element(mIntervals.begin(), mIntervals.begin() + kVsyncSamples / 2, mIntervals.end());
            mMeasured = mIntervals[kVsyncSamples / 2];
            mVsync = mMeasured >= 0.75 * mDisplayPeriod ? Vsync::Works : Vsync::Broken;
            mIntervals.clear();
        } else {
            // Timed while capped at twice the rate: a working vsync shows as presents a
            // display period apart, a broken one as presents half a period apart.
            return TimerWait(now, period / 2);
        }
    }
    if (mVsync == Vsync::Works && vsyncPaces) {
        // The present waited for the display; the timer's grid restarts from here for the
        // frames that present nothing.
        mStarted = true;
        mNext = now + period;
        return 0;
    }
    return TimerWait(now, period);
}

}  // namespace Engine
