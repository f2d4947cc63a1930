#include "home/FireworkUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "home/HomeFxStage.h"

namespace {

// A firework with three bursts (placed shown, as a scene might) sounding "pop".
class FireworkUITest : public HomeTest::HomeFxStage {
protected:
    void SetUp() override {
        firework = Element("Firework")->gameObject();
        auto* fw = firework->AddComponent<FireworkUI>();
        fw->soundFirework = "pop";
        for (const char* name : {"A", "B", "C"}) {
            Engine::GameObject* burst = Element(name, firework)->gameObject();
            bursts.push_back(burst);
            fw->childs.push_back(burst);
        }
        world.Commit();
    }
    int Shown() const {
        int n = 0;
        for (auto* b : bursts) n += b->activeSelf() ? 1 : 0;
        return n;
    }

    Engine::GameObject* firework = nullptr;
    std::vector<Engine::GameObject*> bursts;
};

TEST_F(FireworkUITest, TheBurstsShowInOrder0Point6SecondsApartEachWithItsSoundAndOnlyTheFirstTime) {
    EXPECT_EQ(Shown(), 0) << "hidden at first";
    // Between the 0.6 s steps (each wait may end up to a frame late): how many bursts
    // show, how many sounds.
    const std::vector<std::pair<double, int>> timeline = {{0.45, 0}, {0.75, 1}, {1.05, 1}, {1.45, 2},
                                                          {1.65, 2}, {2.05, 3}, {3.0, 3}};
    double t = 0.0;
    for (auto [at, expected] : timeline) {
        Seconds(at - t);
        t = at;
        EXPECT_EQ(Shown(), expected) << "at " << at << " s";
        EXPECT_EQ(Plays("pop"), expected) << "at " << at << " s";
        if (expected >= 1) {
            EXPECT_TRUE(bursts[static_cast<size_t>(expected - 1)]->activeSelf());
        }
    }
    Seconds(1.0);
    EXPECT_EQ(bursts[0]->transform().localScale(), Engine::Vector3::One()) << "the pop-in ends at the burst's own scale";

    // Shown again in the same scene: no replay.
    firework->SetActive(false);
    for (auto* b : bursts) b->SetActive(false);
    firework->SetActive(true);
    Seconds(3.0);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Plays("pop"), 3);
}

}  // namespace
