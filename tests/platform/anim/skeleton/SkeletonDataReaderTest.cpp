/*
 * Checks how rig JSON turns into skeleton data, first with small rigs built from strings and then
 * with the shipped stickman. The error tests break one part of a valid rig at a time, read it
 * through ErrorOf and look for the exact field path in the message. The tests of good data read
 * the result directly: bones and slots by index, skins and animations by name. The stickman tests
 * go through the default library and check the content itself, so they can fail after an edit to
 * the data with no change in code.
 */
#include "platform/anim/skeleton/SkeletonDataReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "SkeletonTestRig.h"
#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/engine/DataError.h"

using namespace Engine;

namespace {

// The error reading `rig` (and `skins` when the rig names a skins file), or "".
std::string ErrorOf(const std::string& rig, const std::string& skins = {}) {
    // Only DataError becomes text. Any other exception leaves this function and fails the running
    // test, so a reader that throws the wrong type is not mistaken for one that reports well.
    try {
        SkeletonDataReader::ReadText(rig, "skeleton/broken.json", skins, "skeleton/broken-skins.json");
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

// A valid rig with one part replaced.
std::string Rig(const std::string& bones, const std::string& slots, const std::string& rest) {
    // `rest` holds further top-level members without a leading comma; the comma is added here only
    // when there are some. Empty lists and no rest give {"bones": [], "slots": []}.
    return R"({"bones": )" + bones + R"(, "slots": )" + slots + (rest.empty() ? "" : ", " + rest) + "}";
}

// A parent has to be listed before its children, so "root" comes first; the "hip" case below
// breaks this rule.
const char* kBones = R"([{"name": "root"}, {"name": "arm", "parent": "root"}])";
const char* kSlots = R"([{"name": "s", "bone": "arm", "attachment": "a"}])";
// A bare member without outer braces, so that it can be passed to Rig as `rest` or have more
// members appended after a comma.
const char* kAttachment = R"("attachments": {"s": {"a": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 1, "fill": "#FFFFFF"}]}}})";

}  // namespace

TEST(SkeletonDataReader, ErrorsNameTheFileAndTheField) {
    // `skins` is the text of the second file and matters only for rigs with a "skins" member.
    // `expected` is a fragment of the message, not all of it.
    struct Case {
        std::string rig;
        std::string skins;
        const char* expected;
    };
    // Left open on purpose after "wave": each case appends the clip and one more brace that closes
    // "animations".
    const std::string anim = std::string(kAttachment) + R"(, "animations": {"wave": )";
    // Paths in the messages count from zero down to the element at fault. For rotate keys at 0,
    // 0.5 and 0.25 the third key steps back in time, and the time is its first element, hence
    // rotate[2][0]. An unknown curve name is the third element of the first key, hence
    // rotate[0][2]. Faults in the skins text carry the label of the skins file, not that of the
    // rig.
    const Case cases[] = {
        {"{\"bones\": [", "", "skeleton/broken.json: not valid JSON"},
        {Rig(R"([{"name": "root"}, {"name": "arm", "parent": "hip"}])", kSlots, ""), "",
         "skeleton/broken.json: field bones[1].parent: no bone named \"hip\" before this one"},
        {Rig(R"([{"name": "root", "colour": 1}])", "[]", ""), "", "field bones[0].colour: unknown key; known: name, parent,"},
        {Rig(R"([{"name": "root"}, {"name": "root", "parent": "root"}])", "[]", ""), "", "field bones[1].name: another bone"},
        {Rig(kBones, R"([{"name": "s", "bone": "leg"}])", ""), "", "field slots[0].bone: no bone named \"leg\""},
        {Rig(kBones, kSlots, R"("attachments": {"s": {"a": {"shapes": [{"type": "circle", "center": [0, 0]}]}}})"), "",
         "field attachments.s.a.shapes[0].radius: is missing"},
        {Rig(kBones, kSlots, R"("attachments": {"s": {"a": {"shapes": [{"type": "star", "center": [0, 0]}]}}})"), "",
         "field attachments.s.a.shapes[0].type: unknown shape \"star\""},
        {Rig(kBones, kSlots, R"("attachments": {"s": {"a": {"shapes": [{"type": "circle", "center": [0, 0], "radius": 1, "fill": "$skin"}]}}})"),
         "", "field attachments.s.a.shapes[0].fill: no colour \"$skin\" in the palette of skin \"default\""},
        {Rig(kBones, kSlots, anim + R"({"bones": {"leg": {"rotate": [[0, 1]]}}}})"), "", "field animations.wave.bones.leg: no bone named"},
        {Rig(kBones, kSlots, anim + R"({"bones": {"arm": {"rotate": [[0, 1], [0.5, 2], [0.25, 3]]}}}})"), "",
         "field animations.wave.bones.arm.rotate[2][0]: key times must not decrease"},
        {Rig(kBones, kSlots, anim + R"({"bones": {"arm": {"rotate": [[0, 1, "bouncy"]]}}}})"), "",
         "field animations.wave.bones.arm.rotate[0][2]: unknown curve \"bouncy\""},
        {Rig(kBones, kSlots, anim + R"({"bones": {"arm": {"translate": [[0, 1]]}}}})"), "",
         "field animations.wave.bones.arm.translate[0]: expected [time, x, y, curve?]"},
        {Rig(kBones, kSlots, anim + R"({"slots": {"s": {"attachment": [[0, "b"]]}}}})"), "",
         "field animations.wave.slots.s.attachment[0][1]: slot \"s\" has no attachment \"b\" in any skin"},
        {Rig(kBones, kSlots, anim + R"({"duration": 0.5, "bones": {"arm": {"rotate": [[0, 1], [1, 2]]}}}})"), "",
         "field animations.wave.duration: is shorter than the last key"},
        {Rig(kBones, kSlots, std::string(kAttachment) + R"(, "skins": "broken-skins.json")"), R"({"teams": {"1": {}}, "styles": [{"id": 0, "variants": {"3": {}}}]})",
         "skeleton/broken-skins.json: field styles[0].variants.3: no team of that name"},
        {Rig(kBones, kSlots, std::string(kAttachment) + R"(, "skins": "broken-skins.json")"),
         R"({"teams": {"1": {}}, "styles": [{"id": 0}, {"id": 0}]})", "skeleton/broken-skins.json: field styles[1].id: another style has id 0"},
        {Rig(kBones, kSlots, std::string(kAttachment) + R"(, "skins": "broken-skins.json")"),
         R"({"teams": {"1": {}}, "styles": [{"id": 1, "attachments": {"hat": {"hat": {"shapes": []}}}}]})",
         "skeleton/broken-skins.json: field styles[0].attachments.hat: no slot named \"hat\""},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf(c.rig, c.skins);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "expected: " << c.expected << "\ngot: " << error;
    }
    // The control for the table: if the shared pieces were broken themselves, a case could report
    // that fault instead of its own.
    EXPECT_EQ(ErrorOf(Rig(kBones, kSlots, kAttachment)), "") << "the rig the cases break is itself valid";
}

TEST(SkeletonDataReader, AMissingFileIsNamedByItsLabel) {
    try {
        // The path on disk and the label differ here, so the exact comparison below shows that the
        // message uses the label and does not depend on the machine's temp directory.
        SkeletonDataReader::ReadFile(std::filesystem::temp_directory_path() / "stickduo-no-such-rig.json", "skeleton/nothing.json");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "skeleton/nothing.json: cannot open the file");
    }
    std::string error;
    // Library names become skeleton/<name>.json, so a name with path parts could lead out of that
    // folder. It has to be refused as a name, not reported as a file that cannot be opened.
    // TryLoad answers with false and a text, where ReadFile throws.
    EXPECT_FALSE(SkeletonLibrary::Default().TryLoad("../stickman", &error));
    EXPECT_NE(error.find("not a skeleton name"), std::string::npos);
}

TEST(SkeletonDataReader, TheSetupPoseAndPaletteComeFromTheData) {
    auto data = SkeletonTest::Rig();
    ASSERT_EQ(data->bones().size(), 3u);
    // The rig's JSON holds no name; this one is the label "test-rig.json" without its extension.
    EXPECT_EQ(data->name(), "test-rig");
    // Parents are stored as indices into the bone list: 0 is the root.
    EXPECT_EQ(data->bones()[1].parent, 0);
    EXPECT_EQ(data->bones()[1].setup.rotation, 90.0f);
    EXPECT_EQ(data->slots()[0].attachment, "dot");
    // Slots 0 and 1 both have an attachment called "dot", a red one and a green one, so the slot
    // index decides which is returned.
    const SkeletonAttachment* dot = data->defaultSkin().GetAttachment(0, "dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->shapes()[0].fill.color, Color(1, 0, 0, 1)) << "\"$ink\" is the palette's red";
    // Without a "duration" member the length is the time of the last key, here 1. "hold30" has its
    // only key at 0 and gets its 0.5 s from the member.
    EXPECT_NEAR(data->FindAnimation("turn")->duration(), 1.0f, 1e-6f);
    EXPECT_NEAR(data->FindAnimation("hold30")->duration(), 0.5f, 1e-6f) << "a hold longer than its keys";
}

// The shipped stickman: every name the game plays and dresses with is there.
TEST(StickmanData, EveryAnimationAndAllFiftySixSkinsLoad) {
    auto data = SkeletonLibrary::Default().Load("stickman");
    const char* names[] = {"idle", "walk", "run",  "jump", "fall", "push wall", "wave hand", "win1",  "win2",      "win3",
                           "win4", "win5", "win6", "victory", "idle1", "spin1", "spin2", "lose", "celebrate1", "celebrate2"};
    for (const char* n : names) {
        const SkeletonClip* clip = data->FindAnimation(n);
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_GT(clip->duration(), 0.2f) << n;
    }
    // Each of the 20 different names was found above, so an equal count means that the data has
    // exactly these. A new animation has to be added to the list as well.
    EXPECT_EQ(data->animations().size(), std::size(names)) << "no animation the game does not know";

    // 28 styles, each in two team colours; every style is its own costume.
    std::set<std::vector<const SkeletonAttachment*>> costumes;
    // Only the slots that make up a costume are compared. The body is left out, since it changes
    // with the team and would say nothing about the style.
    const char* accessorySlots[] = {"cape", "wings", "tail", "hairBack", "faceBack", "faceDeco", "eyewear", "neckwear", "hat", "helmet"};
    for (int id = 0; id < 28; ++id) {
        const SkeletonSkin* blue = data->FindSkin(std::to_string(id) + "_1");
        const SkeletonSkin* red = data->FindSkin(std::to_string(id) + "_2");
        ASSERT_TRUE(blue && red) << "skin " << id;
        std::vector<const SkeletonAttachment*> costume;
        for (const char* slot : accessorySlots) {
            int s = data->FindSlot(slot);
            ASSERT_GE(s, 0) << slot;
            // Each slot adds one entry in a fixed order, so two costumes are equal only if they
            // match slot by slot. Entries are compared as pointers, which works because equal
            // parts of different skins share one attachment.
            costume.push_back(blue->GetAttachment(s, data->slots()[static_cast<size_t>(s)].attachment));
        }
        // insert reports false in `second` when the set already holds an equal costume.
        EXPECT_TRUE(costumes.insert(costume).second) << "skin " << id << " looks like another";
        int torso = data->FindSlot("torso");
        const SkeletonAttachment* b = blue->GetAttachment(torso, "torso");
        const SkeletonAttachment* r = red->GetAttachment(torso, "torso");
        ASSERT_TRUE(b && r);
        // Reads the last colour stop of the torso's first shape, so that shape has to stay first
        // and keep a fill with stops if the artwork is edited.
        Color bc = b->shapes()[0].fill.stops.back().color, rc = r->shapes()[0].fill.stops.back().color;
        EXPECT_GT(bc.b, bc.r + 0.3f) << "team 1 is blue, skin " << id;
        EXPECT_GT(rc.r, rc.b + 0.3f) << "team 2 is red, skin " << id;
    }
    // Ids run from 0 to 27, so 28 is the first one without a skin.
    EXPECT_EQ(data->FindSkin("28_1"), nullptr);
}

TEST(StickmanData, EveryAnimationLoopsWithoutAJump) {
    auto data = SkeletonLibrary::Default().Load("stickman");
    for (const auto& clip : data->animations()) {
        // Both poses start from the setup pose, so a bone that ApplyBones leaves alone compares
        // equal.
        std::vector<BonePose> start = data->setupPoses(), end = data->setupPoses();
        clip->ApplyBones(0.0f, data->setupPoses(), start);
        clip->ApplyBones(clip->duration(), data->setupPoses(), end);
        for (size_t b = 0; b < start.size(); ++b) {
            const std::string what = clip->name() + " bone " + data->bones()[b].name;
            // Angles are compared modulo a full turn: a spin from 0 to 360 gives 0 and passes,
            // 359.8 gives -0.2 and passes, 350 gives -10 and fails.
            EXPECT_NEAR(std::remainder(end[b].rotation - start[b].rotation, 360.0f), 0.0f, 0.5f) << what;
            EXPECT_NEAR(end[b].x, start[b].x, 1e-3f) << what;
            EXPECT_NEAR(end[b].y, start[b].y, 1e-3f) << what;
            EXPECT_NEAR(end[b].scaleX, start[b].scaleX, 1e-3f) << what;
        }
    }
}
