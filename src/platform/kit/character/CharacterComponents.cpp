/*
 * Reads layer masks from scene data and tells the registry which names stand for the kit's enum
 * values and component types. Most components get their fields from the Bind...Fields templates,
 * so kit classes and game subclasses share one list of keys. The layer mask reader serves the
 * controller's mask fields through those same templates.
 */
#include "platform/kit/character/CharacterComponents.h"

#include "platform/physics/LayerMask.h"

namespace Engine {

void ReadLayerMask(const nlohmann::json& j, int& mask, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // A number is taken as the finished mask, not as the index of one layer.
        mask = j.get<int>();
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names or a number, got " + JsonTypeName(j));
    // Names are gathered in a local and stored after the loop, so the result replaces the old mask
    // instead of adding to it. An empty list gives 0, a mask with no layers.
    int m = 0;
    for (const auto& name : j) {
        if (!name.is_string()) ctx.Fail("expected a layer name, got " + JsonTypeName(name));
        int layer = LayerMask::NameToLayer(name.get<std::string>());
        if (layer < 0) ctx.Fail("no layer is named \"" + name.get<std::string>() + "\"");
        // Combining with OR makes the order of the names irrelevant, and a name listed twice
        // changes nothing.
        m |= LayerMask::Of(layer);
    }
    mask = m;
}

void RegisterKitCharacterComponents(ComponentRegistry& registry) {
    registry.Enum<CharacterType>({{"Player", CharacterType::Player}, {"AI", CharacterType::AI}});
    registry.Enum<CharacterCondition>({{"Normal", CharacterCondition::Normal},
                                       {"ControlledMovement", CharacterCondition::ControlledMovement},
                                       {"Frozen", CharacterCondition::Frozen},
                                       {"Paused", CharacterCondition::Paused},
                                       {"Dead", CharacterCondition::Dead},
                                       {"Stunned", CharacterCondition::Stunned}});
    // These strings are the spellings for data, separate from the C++ names, so a new enum value
    // needs its own entry here before data can name it.
    registry.Enum<MovementState>({{"Null", MovementState::Null},
                                  {"Idle", MovementState::Idle},
                                  {"Walking", MovementState::Walking},
                                  {"Running", MovementState::Running},
                                  {"Jumping", MovementState::Jumping},
                                  {"DoubleJumping", MovementState::DoubleJumping},
                                  {"Falling", MovementState::Falling},
                                  {"PushWall", MovementState::PushWall},
                                  {"WaveHand", MovementState::WaveHand},
                                  {"Win", MovementState::Win},
                                  {"Pushing", MovementState::Pushing},
                                  {"Swimming", MovementState::Swimming}});
    registry.Enum<FacingDirection>({{"Left", FacingDirection::Left}, {"Right", FacingDirection::Right}});

    // The binding is kept in a local because the Bind templates take it by non-const reference,
    // which a temporary could not be passed to.
    auto controller = registry.Register<CharacterController>("CharacterController");
    BindControllerFields(controller);
    auto character = registry.Register<Character>("Character");
    BindCharacterFields(character);
    auto walk = registry.Register<CharacterHorizontalMovement>("CharacterHorizontalMovement");
    BindHorizontalMovementFields(walk);
    auto jump = registry.Register<CharacterJump>("CharacterJump");
    BindJumpFields(jump);
    auto swap = registry.Register<CharacterSwap>("CharacterSwap");
    BindSwapFields(swap);
    auto swapManager = registry.Register<CharacterSwapManager>("CharacterSwapManager");
    BindSwapManagerFields(swapManager);
    auto health = registry.Register<Health>("Health");
    BindHealthFields(health);
    // AIBrain and InputManager list their fields in place, with no Bind template, so a subclass
    // registered under its own name has to list these fields itself.
    registry.Register<AIBrain>("AIBrain").Field("brainActive", &AIBrain::brainActive);
    registry.Register<InputManager>("InputManager")
        .Field("playerID", &InputManager::playerID)
        .Field("inputDetectionActive", &InputManager::inputDetectionActive)
        .Field("horizontalAxisName", &InputManager::horizontalAxisName);
}

}  // namespace Engine
