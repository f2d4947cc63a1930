/*
 * Creates kit components by type name and sets their fields from JSON through the registry, with
 * no scene or world, then reads the members back. Make does this for the tests, and before each
 * field it records the component and field names in the shared load context, from which a bad
 * value's error can say where it happened. It lets such errors through, and the bad-field test
 * catches them and checks their text.
 */
#include "platform/kit/character/CharacterBindings.h"

#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/LoadContext.h"
#include "platform/physics/LayerMask.h"

using namespace Engine;

namespace {

struct KitCharacterData : ::testing::Test {
    ComponentRegistry registry;
    LoadContext ctx;
    void SetUp() override {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        // Only a label for error messages: no file is opened, and the bad-field test looks for
        // this name.
        ctx.file = "level.json";
    }
    std::unique_ptr<Component> Make(const std::string& type, const nlohmann::json& fields) {
        const ComponentType* t = registry.Find(type);
        EXPECT_NE(t, nullptr) << type;
        auto c = t->Create();
        ctx.component = type;
        // A JSON object iterates in key order, not in the order written, so no field here may
        // depend on another being set first.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            ctx.field = it.key();
            t->SetField(*c, it.key(), it.value(), ctx);
        }
        return c;
    }
};

TEST_F(KitCharacterData, ControllerMasksComeFromLayerNamesOrNumbers) {
    // In these braces a list of pairs that each start with a string becomes a JSON object, and
    // other lists become arrays. The empty mask needs json::array(), because bare {} would give
    // null.
    auto c = Make("CharacterController", {{"gravity", -30},
                                          {"maxVelocity", {20, 25}},
                                          {"skinWidth", 0.03},
                                          {"numberOfHorizontalRays", 6},
                                          {"maximumSlopeAngle", 40},
                                          {"platformMask", {"Platforms", "Player"}},
                                          {"oneWayPlatformMask", 8},
                                          {"movingPlatformMask", nlohmann::json::array()}});
    // The cast is unchecked, so the type must match the name given to Make.
    auto& cc = static_cast<CharacterController&>(*c);
    EXPECT_EQ(cc.gravity, -30.0f);
    EXPECT_EQ(cc.maxVelocity, Vector2(20, 25));
    // Exact comparison works because the JSON double narrows to the same float as the literal.
    EXPECT_EQ(cc.skinWidth, 0.03f);
    EXPECT_EQ(cc.numberOfHorizontalRays, 6);
    EXPECT_EQ(cc.maximumSlopeAngle, 40.0f);
    EXPECT_EQ(cc.platformMask, LayerMask::GetMask({"Platforms", "Player"}));
    // A number is taken as the mask's bits, not as a layer index: 8 stays 8, where layer 8 would
    // give 256.
    EXPECT_EQ(cc.oneWayPlatformMask, 8);
    EXPECT_EQ(cc.movingPlatformMask, 0);
}

TEST_F(KitCharacterData, DefaultMasksAreTheKitLayers) {
    // Built directly, without the registry, so these are the class's own defaults.
    CharacterController cc;
    EXPECT_EQ(cc.platformMask, LayerMask::GetMask({"Platforms", "MovingPlatforms", "Player"}));
    EXPECT_EQ(cc.oneWayPlatformMask, LayerMask::GetMask({"OneWayPlatforms"}));
    EXPECT_EQ(cc.movingPlatformMask, LayerMask::GetMask({"MovingPlatforms"}));
}

TEST_F(KitCharacterData, BadFieldsNameTheFileComponentAndField) {
    struct Case {
        const char* type;
        nlohmann::json fields;
        const char* mentions;
    };
    // In order: an unknown layer name, a bare string where a list is needed, an unknown enum name,
    // and a key misspelt on purpose.
    const Case cases[] = {
        {"CharacterController", {{"platformMask", {"Platforms", "Lava"}}}, "Lava"},
        {"CharacterController", {{"platformMask", "Platforms"}}, "list of layer names"},
        {"Character", {{"characterType", "Boss"}}, "Boss"},
        {"CharacterJump", {{"jumpHeigth", 2}}, "jumpHeigth"},
    };
    for (const Case& c : cases) {
        try {
            Make(c.type, c.fields);
            // Reached only when Make didn't throw; the loop still goes on to the other cases.
            ADD_FAILURE() << c.type << " accepted " << c.fields.dump();
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("level.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.type), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

// Some keys, such as acceleration and maximumHealth, are set but not compared. They are still
// checked for being known, since an unknown key throws out of Make and fails the test.
TEST_F(KitCharacterData, EveryKitComponentReadsItsFields) {
    auto ch = Make("Character", {{"characterType", "AI"}, {"playerID", "Player2"},
                                 {"initialFacingDirection", "Left"}, {"useDefaultAnimatorHandling", false}});
    auto& character = static_cast<Character&>(*ch);
    EXPECT_EQ(character.characterType, CharacterType::AI);
    EXPECT_EQ(character.playerID, "Player2");
    EXPECT_EQ(character.initialFacingDirection, FacingDirection::Left);
    EXPECT_FALSE(character.useDefaultAnimatorHandling);

    auto walk = Make("CharacterHorizontalMovement", {{"walkSpeed", 6}, {"acceleration", 30}, {"deceleration", 40},
                                                     {"airControl", 0.5}, {"readInput", false},
                                                     {"stopWalkingWhenCollidingWithAWall", false},
                                                     {"abilityPermitted", false}});
    auto& w = static_cast<CharacterHorizontalMovement&>(*walk);
    EXPECT_EQ(w.walkSpeed, 6.0f);
    EXPECT_EQ(w.airControl, 0.5f);
    EXPECT_FALSE(w.readInput);
    EXPECT_FALSE(w.stopWalkingWhenCollidingWithAWall);
    EXPECT_FALSE(w.abilityPermitted);

    auto jump = Make("CharacterJump", {{"jumpHeight", 3}, {"numberOfJumps", 2}, {"coyoteTime", 0.15},
                                       {"jumpBufferTime", 0.2}, {"jumpReleaseCut", 0.4}});
    auto& j = static_cast<CharacterJump&>(*jump);
    EXPECT_EQ(j.jumpHeight, 3.0f);
    EXPECT_EQ(j.numberOfJumps, 2);
    EXPECT_EQ(j.coyoteTime, 0.15f);
    EXPECT_EQ(j.jumpBufferTime, 0.2f);
    EXPECT_EQ(j.jumpReleaseCut, 0.4f);

    // The swap components spell the key PlayerID, while Character and InputManager use playerID.
    auto swap = Make("CharacterSwap", {{"Order", 1}, {"PlayerID", "Player1"}});
    EXPECT_EQ(static_cast<CharacterSwap&>(*swap).Order, 1);
    auto manager = Make("CharacterSwapManager", {{"SwapInputName", "Switch"}, {"PlayerID", "Player2"}});
    EXPECT_EQ(static_cast<CharacterSwapManager&>(*manager).SwapInputName, "Switch");
    auto health = Make("Health", {{"maximumHealth", 3}, {"initialHealth", 2}, {"invulnerable", true},
                                  {"disableControllerOnDeath", false}});
    EXPECT_EQ(static_cast<Health&>(*health).initialHealth, 2);
    EXPECT_FALSE(static_cast<Health&>(*health).disableControllerOnDeath);
    // The component is a temporary that lives until the end of the full expression, so its field
    // is read in place and no reference to it is kept.
    EXPECT_FALSE(static_cast<AIBrain&>(*Make("AIBrain", {{"brainActive", false}})).brainActive);
    EXPECT_EQ(static_cast<InputManager&>(*Make("InputManager", {{"playerID", "Player2"}})).playerID, "Player2");
}

}  // namespace
