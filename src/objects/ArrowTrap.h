#pragma once
// A launcher in a wall that looses arrows on a fixed beat. Each arrow is a child object
// with a dynamic Rigidbody2D (no gravity), a TrailRenderer and a StickmanKillzone
// trigger; its up direction is its flight. Volleys: the first as the trap starts, then
// every `shootInterval` seconds; `All` looses every arrow, `Single` one of the first
// three at random, of those resting in the launcher (such a trap needs three arrows: a level with fewer fails to load).
//
// The tell: `warnTime` seconds before every later volley the arrows draw back into the
// launcher and `warnSFX` creaks; then `arrowShoot` and the shot.
//
// Reload(), every frame: an arrow that is not active (it flew `arrowRange` units from the
// launcher, which switches it off, or level data switched it off) comes back in the
// launcher at once, still, on its own row (its local y at creation), pointing along the
// launcher (local rotation -90), and grows from scale 0 to 0.6 in 0.5 s. An arrow's
// collider is on only while it flies: resting in the launcher it harms no one.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

enum class ShootMode { Single = 0, All = 1 };

class ArrowTrap : public Engine::Component {
public:
    static constexpr float kArrowScale = 0.6f;
    static constexpr float kRegrowTime = 0.5f;  // s
    static constexpr float kRestRotation = -90.0f;
    static constexpr float kDrawBack = 0.25f;   // local units an arrow draws back in the tell

    // Level data.
    ShootMode shootMode = ShootMode::All;
    std::vector<Engine::Ref<Engine::GameObject>> arrows;
    std::vector<Engine::Ref<Engine::Animator>> fire;  // the launcher's flames, each with a "FireArrow" state
    float projectileSpeed = 12.0f;                    // impulse per shot (units/s for an arrow of mass 1)
    float shootInterval = 2.0f;                       // s between volleys
    float arrowRange = 10.0f;                         // world units an arrow flies before it is spent
    float warnTime = 0.4f;                            // s of the tell before each later volley; 0 = none
    std::string arrowShoot = "arrow";
    std::string warnSFX = "creak";
    float maxDistanceSFX = 14.0f;                     // world units

    void Awake() override;
    void Start() override;
    void Update() override;

    // Re-arms every spent arrow (see above).
    void Reload();

private:
    Engine::Routine IEShoot();
    void Volley();
    void Shoot(Engine::GameObject& arrow);
    static bool InLauncher(const Engine::GameObject& arrow);
    static void Arm(Engine::GameObject& arrow, bool flying);

    std::vector<float> arrowYPos;
};
