/*
 * Adds a band animation to the jump pad. OnTriggerEnter2D lets the base respond first, then starts
 * IEBand, a coroutine that walks through BandPoses and writes each pose with SetBand. The renderer
 * found in Start gates the animation: without it only the pad's own behaviour is left.
 */
#include "objects/ItemSlingShot.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"

using namespace Engine;

const std::vector<Vector2>& ItemSlingShot::BandPoses() {
    // Each pose gives the height of points 1 and 3, then that of the middle point. The last pose
    // must stay (0, 0), since it is what leaves the band straight after a shot.
    static const std::vector<Vector2> poses{{-0.08f, -0.1f}, {-0.2f, -0.2f}, {-0.08f, -0.1f}, {0.08f, 0.1f},
                                            {0.2f, 0.2f},    {-0.08f, -0.1f}, {0.08f, 0.1f},  {0.0f, 0.0f}};
    return poses;
}

void ItemSlingShot::Start() { lineRenderer = gameObject()->GetComponent<LineRenderer>(); }

void ItemSlingShot::OnTriggerEnter2D(Collider2D& other) {
    JumpPad::OnTriggerEnter2D(other);
    if (!other.gameObject()->CompareTag("Player") || !lineRenderer) return;
    // A new shot restarts the band from its first pose.
    StopAllCoroutines();
    StartCoroutine(IEBand());
}

Routine ItemSlingShot::IEBand() {
    // A restart stops the older routine before it can clear this flag, so the flag stays true
    // until the newest run ends.
    mAnimating = true;
    for (int pass = 0; pass < kPasses; ++pass)
        for (const Vector2& pose : BandPoses()) {
            SetBand(pose.x, pose.y);
            co_await WaitForSeconds(kStepSeconds);
        }
    mAnimating = false;
}

void ItemSlingShot::SetBand(float y1, float y2) {
    // Point 3 is the highest one written, so four points are enough here. Points 0 and 4 are left
    // alone, which keeps the posts where the data put them.
    if (!lineRenderer || lineRenderer->positionCount() < 4) return;
    lineRenderer->SetPosition(1, Vector3(-0.2f, y1, 0.0f));
    lineRenderer->SetPosition(2, Vector3(0.0f, y2, 0.0f));
    lineRenderer->SetPosition(3, Vector3(0.2f, y1, 0.0f));
}

STICKDUO_COMPONENT(ItemSlingShot, "JumpPad") {
    type.Check([](ItemSlingShot& s, LoadContext& ctx) {
        ctx.field = "lineRenderer";
        LineRenderer* band = s.gameObject()->GetComponent<LineRenderer>();
        if (!band) ctx.Fail("a slingshot needs its band: a LineRenderer on the same object");
        if (band->positionCount() < 5) ctx.Fail("the band needs at least 5 points (posts at 0 and 4)");
        if (band->useWorldSpace) ctx.Fail("the band's points are in the slingshot's space: set useWorldSpace false");
    });
}
