/*
 * Builds a one-object scene from JSON and checks either the text its asset field loaded or the
 * error that came back. Each test works in its own temporary directory, holding data/skins.json,
 * which the scene loader uses as its root. Build returns the error, empty on success, so accepted
 * and refused values go through the same path.
 */
#include "platform/engine/TextAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

class Catalogue : public Component {
public:
    TextAsset text;
};

class TextAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the directories apart, since TearDown removes the whole tree.
        dir = std::filesystem::temp_directory_path() /
              ("stickduo-textasset-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "skins.json") << "[{\"id\": 0}]";
        registry.Register<Catalogue>("Catalogue").Field("text", &Catalogue::text);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The value is pasted in as raw JSON, so a string must bring its own quotes and a bare 3 stays
    // a number.
    std::string Build(const std::string& value) {
        SceneLoader loader(registry, dir);
        std::string error;
        world.LoadSceneNow("Test", 0, [&](World& w, std::string& err) {
            try {
                loader.BuildScene(w, nlohmann::json::parse(R"({"objects":[{"name":"A","components":[{"Catalogue":{"text":)" + value + "}}]}]}"), "scenes/Test.json");
                return true;
            } catch (const DataError& e) {
                // A DataError becomes the false-plus-message result of a failed build, and the
                // message reaches the caller through &error.
                err = e.what();
                return false;
            }
        }, &error);
        return error;
    }

    std::filesystem::path dir;
    ComponentRegistry registry;
    World world;
};

TEST_F(TextAssetTest, SceneDataNamesADataFileWhoseTextIsReadAtLoad) {
    ASSERT_EQ(Build("\"skins\""), "");
    auto* c = world.FindByPath("/A", true)->GetComponent<Catalogue>();
    EXPECT_EQ(c->text.name(), "skins");
    EXPECT_EQ(c->text.text(), "[{\"id\": 0}]");
}

TEST_F(TextAssetTest, OnlyPlainNamesOfExistingFilesLoad) {
    // This file really exists next to data/, so "../secret" has to be refused for its form and not
    // because nothing is there.
    std::ofstream(dir / "secret.json") << "x";
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"\"../secret\"", "text asset name \"../secret\" is not a plain name"},
        {"\"/etc/passwd\"", "is not a plain name"},
        {"\"missing\"", "data/missing.json: cannot open the file"},
        {"3", "expected the name of a data file"},
    };
    for (const Case& c : cases) {
        std::string error = Build(c.value);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.value << "\n" << error;
        EXPECT_NE(error.find("component Catalogue: field text"), std::string::npos) << error;
    }
}

}  // namespace
