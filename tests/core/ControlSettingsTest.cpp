#include "core/ControlSettings.h"

#include <gtest/gtest.h>

#include "core/Config.h"
#include "platform/engine/LogCapture.h"
#include "platform/input/InputSystem.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace {

// A host's input system on a store of its own, as at start-up.
class ControlSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Engine::PreferenceStore::Shared().Open(dir / "prefs.db")); }
    void TearDown() override { Engine::PreferenceStore::Shared().Close(); }
    StoreTest::TempDir dir;
};

// What the store holds decides the controls at start-up: a readable change is applied
// onto the shipped bindings; a damaged one is reported and the shipped ones play whole.
TEST_F(ControlSettingsTest, TheStoredChangeIsAppliedOrLeftUnusedWhole) {
    struct Case {
        const char* stored;
        const char* jumpKeys;
        const char* warning;  // nullptr: none
    };
    const Case cases[] = {
        {"", "Space", nullptr},
        {R"({"Jump": {"keys": ["W"]}})", "W", nullptr},
        {R"({"Jump": {"keys": ["W"]}, "Fly": {"keys": ["Q"]}})", "Space", "Fly"},
        {R"({"Jump": {"keys": ["W"])", "Space", "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Config::inputBindings(c.stored);
        Engine::InputSystem input(Engine::InputBindings::Defaults());
        Engine::LogCapture log;
        ControlSettings::ApplyStored(input);
        EXPECT_EQ(ControlSettings::KeysText({"Jump"}), c.jumpKeys);
        if (c.warning) EXPECT_TRUE(log.HasFragment(Engine::LogLevel::Warning, c.warning));
        else EXPECT_FALSE(log.HasFragment(Engine::LogLevel::Warning, ""));
        EXPECT_EQ(ControlSettings::KeysText({"Swap"}), "Tab") << "never half applied";
    }
}

// A binding is stored as what differs from the shipped ones; binding back to the shipped
// key leaves nothing stored, and a refusal stores nothing.
TEST_F(ControlSettingsTest, OnlyTheDifferenceIsStored) {
    Engine::InputSystem input(Engine::InputBindings::Defaults());
    ControlSettings::ApplyStored(input);
    std::string why;
    ASSERT_TRUE(ControlSettings::BindKey({"Camera"}, SDL_SCANCODE_V, why)) << why;
    EXPECT_EQ(Config::inputBindings(), R"({"Camera":{"keys":["V"]}})");
    EXPECT_FALSE(ControlSettings::BindKey({"Pause"}, SDL_SCANCODE_V, why));
    EXPECT_EQ(why, "V is already the key for Camera");
    EXPECT_FALSE(ControlSettings::BindKey({"Pause"}, SDL_SCANCODE_F3, why));
    EXPECT_EQ(Config::inputBindings(), R"({"Camera":{"keys":["V"]}})");
    ASSERT_TRUE(ControlSettings::BindKey({"Camera"}, SDL_SCANCODE_C, why)) << why;
    EXPECT_EQ(Config::inputBindings(), "");
    EXPECT_FALSE(Engine::PreferenceStore::Shared().HasKey("inputBindings"));
    ASSERT_TRUE(ControlSettings::BindButton({"Jump"}, SDL_CONTROLLER_BUTTON_B, why)) << why;
    EXPECT_EQ(ControlSettings::ButtonsText({"Jump"}), "B");
    ControlSettings::Reset();
    EXPECT_EQ(ControlSettings::ButtonsText({"Jump"}), "A");
    EXPECT_FALSE(Engine::PreferenceStore::Shared().HasKey("inputBindings"));
}

}  // namespace
