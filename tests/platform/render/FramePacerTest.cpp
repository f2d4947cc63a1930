#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Engine;

namespace {

// A frame loop on a simulated clock: each frame works for `work(i)` seconds, then
// presents (a display that honours vsync holds the present until its next refresh),
// then sleeps what the pacer says.
struct PacedLoop {
    FramePacer pacer;
    double displayRate = 60;
    bool vsyncHolds = false;               // the present waits for the next refresh
    std::function<bool(int)> presents = [](int) { return true; };
    std::function<double(int)> work = [](int) { return 0.001; };
    double now = 0;
    int frames = 0;
    double shortestFrame = 1e9;

    // Runs frames until `seconds` of simulated time have passed; returns their count.
    int RunFor(double seconds) {
        const double end = now + seconds;
        int count = 0;
        while (now < end) {
            const double start = now;
            now += work(frames);
            const bool presented = presents(frames);
            if (presented && vsyncHolds) now = std::ceil(now * displayRate - 1e-9) / displayRate;
            now += pacer.EndFrame(now, presented);
            shortestFrame = std::min(shortestFrame, now - start);
            ++frames;
            ++count;
        }
        return count;
    }
};

}  // namespace

TEST(FramePacer, CapsFramesAtTheRateWhateverTheWorkAndVsync) {
    struct Case {
        const char* what;
        double rate;
        bool askVsync, vsyncHolds;
        double work;
        int expected;
    };
    const Case cases[] = {
        {"no vsync, 60", 60, false, false, 0.0005, 60},
        {"no vsync, battery saver", 30, false, false, 0.0005, 30},
        {"vsync asked but presents return at once", 60, true, false, 0.0005, 60},
        {"vsync that works", 60, true, true, 0.0005, 60},
        {"working vsync, battery saver", 30, true, true, 0.0005, 30},
        {"heavy frames still fit", 60, false, false, 0.012, 60},
    };
    for (const Case& c : cases) {
        PacedLoop loop{FramePacer(c.rate, 60, c.askVsync)};
        loop.vsyncHolds = c.vsyncHolds;
        loop.work = [&c](int) { return c.work; };
        loop.RunFor(1.0);  // settles: vsync judged, grid running
        const int counted = loop.RunFor(4.0);
        EXPECT_NEAR(counted / 4.0, c.expected, 1.0) << c.what;
        EXPECT_GE(loop.shortestFrame, 0.5 / 60 - 1e-9) << c.what << ": never faster than twice the display rate";
    }
}

TEST(FramePacer, JudgesVsyncByHowFarApartThePresentsCome) {
    for (bool holds : {true, false}) {
        PacedLoop loop{FramePacer(60, 60, true)};
        loop.vsyncHolds = holds;
        EXPECT_EQ(loop.pacer.vsync(), FramePacer::Vsync::Checking);
        loop.RunFor(1.0);
        EXPECT_EQ(loop.pacer.vsync(), holds ? FramePacer::Vsync::Works : FramePacer::Vsync::Broken);
        EXPECT_NEAR(loop.pacer.measuredPresentInterval(), holds ? 1.0 / 60 : 0.5 / 60, 0.002);
    }
    FramePacer off(60, 60, false);
    EXPECT_EQ(off.vsync(), FramePacer::Vsync::Off);
}

TEST(FramePacer, AStillScreenIsPacedByTheTimerEvenWithWorkingVsync) {
    PacedLoop loop{FramePacer(60, 60, true)};
    loop.vsyncHolds = true;
    loop.RunFor(1.0);
    ASSERT_EQ(loop.pacer.vsync(), FramePacer::Vsync::Works);
    loop.presents = [](int) { return false; };  // nothing changed: no present to wait on
    loop.shortestFrame = 1e9;
    EXPECT_NEAR(loop.RunFor(2.0) / 2.0, 60, 1.0);
    EXPECT_GE(loop.shortestFrame, 1.0 / 60 - 0.002);
}

TEST(FramePacer, MakesUpForASlowFrameButNotForAStall) {
    // One 25 ms frame in a run of light ones: the grid holds, the frames after it are
    // shorter, and the second keeps its count.
    PacedLoop loop{FramePacer(60, 60, false)};
    loop.work = [](int i) { return i == 30 ? 0.025 : 0.001; };
    loop.RunFor(0.4);
    EXPECT_EQ(loop.RunFor(1.0), 60);

    // A half-second stall (the window dragged): the grid starts again, so the next frame
    // does not follow at once, nor do thirty frames run back to back.
    FramePacer pacer(60, 60, false);
    double now = 0;
    for (int i = 0; i < 10; ++i) now += 0.001, now += pacer.EndFrame(now, true);
    now += 0.5;
    EXPECT_NEAR(pacer.EndFrame(now, true), 1.0 / 60, 1e-9);
}

TEST(FramePacer, ANewRateTakesEffectAtTheNextFrame) {
    PacedLoop loop{FramePacer(60, 60, false)};
    loop.RunFor(0.5);
    loop.pacer.SetRate(30);
    loop.RunFor(0.1);
    EXPECT_NEAR(loop.RunFor(2.0) / 2.0, 30, 1.0);
    loop.pacer.SetRate(0);
    EXPECT_EQ(loop.pacer.rate(), 1.0) << "a rate of 0 would never end a frame";
}
