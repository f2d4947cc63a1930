/*
 * Checks the picture cycling in simulated time, stepped by the shared stage in frames of 0.05 s.
 * The parameterized test samples the icon's sprite name just after each change for lists of one
 * and three pictures; the other hides the object and shows it again to see where the cycle
 * resumes.
 */
#include "home/ImageChanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/HomeFxStage.h"

namespace {

struct CycleCase {
    const char* name;
    std::vector<std::string> pictures;
    // The picture shown just after 3, 6, 9 and 12 s.
    std::vector<std::string> shown;
};

class ImageChangerTest : public HomeTest::HomeFxStage, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ImageChangerTest, EveryThreeSecondsTheNextPictureShowsAfterTheOneSetInTheScene) {
    const CycleCase& c = GetParam();
    Engine::RectTransform* rt = Element("Icon");
    auto* icon = rt->gameObject()->AddComponent<Engine::UIImage>();
    icon->spriteName = "as-placed";
    auto* changer = rt->gameObject()->AddComponent<ImageChanger>();
    changer->imgIcon = icon;
    changer->imgSkins = c.pictures;
    world.Commit();

    Seconds(2.9);
    EXPECT_EQ(icon->spriteName, "as-placed");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // The samples fall at 3.1, 6.1, 9.1 and 12.1 s, two frames after each change is due.
        Seconds(i == 0 ? 0.2 : 3.0);
        seen.push_back(icon->spriteName);
    }
    // The first change shows the second entry: a, b, c gives b, c, a, b, while a single picture
    // wraps round to itself.
    EXPECT_EQ(seen, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ImageChangerTest,
    ::testing::Values(CycleCase{"OnePicture", {"solo"}, {"solo", "solo", "solo", "solo"}},
                      CycleCase{"ThreePictures", {"a", "b", "c"}, {"b", "c", "a", "b"}}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

using ImageChangerVisibilityTest = HomeTest::HomeFxStage;

TEST_F(ImageChangerVisibilityTest, HiddenItHoldsItsPictureAndShownAgainItGoesOnThreeSecondsLater) {
    Engine::RectTransform* rt = Element("Icon");
    auto* icon = rt->gameObject()->AddComponent<Engine::UIImage>();
    auto* changer = rt->gameObject()->AddComponent<ImageChanger>();
    changer->imgIcon = icon;
    changer->imgSkins = {"a", "b", "c"};
    world.Commit();
    Seconds(3.1);
    ASSERT_EQ(icon->spriteName, "b");
    rt->gameObject()->SetActive(false);
    // Ten seconds would be enough for three changes if the wait ran on while hidden.
    Seconds(10.0);
    EXPECT_EQ(icon->spriteName, "b");
    rt->gameObject()->SetActive(true);
    // The wait starts afresh on showing: still b at 2.9 s, c by 3.1 s.
    Seconds(2.9);
    EXPECT_EQ(icon->spriteName, "b");
    Seconds(0.2);
    EXPECT_EQ(icon->spriteName, "c");
}

}  // namespace
