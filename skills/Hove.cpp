// The bomb and hammer marker: its glide, the bomb's blast and the hammer's strike.
#include "skills/Hove.h"

#include "board/MapLevel.h"
#include "core/ObjectPools.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "shooting/Player.h"
#include "skills/SkillItem.h"

#include <utility>

namespace tarrow {
namespace {

constexpr engine::Vector3 kPointerOffset{0, 0, 10};  // from the camera's depth onto the board's
// Not scaled by frame time, so the glide's speed follows the frame rate: at 60 frames a second it
// covers 12 units a second.
constexpr float kGlideStep = 0.2f;                   // per frame
// Within this distance the marker snaps to the goal. From 0.45 away, two steps leave 0.25 and then
// 0.05, which counts as arrived.
constexpr float kArrival = 0.1f;

// The skill was used: one unit leaves the stock and its button's glow goes out.
void TakeFromStock() {
    if (SkillItem* s = SkillItem::Instance()) s->HideAura_SubtractNumber();
}

}  // namespace

// Depth 0 gives a point at the camera's own depth, so Init adds kPointerOffset. Without a camera
// the screen coordinates come back as they are.
engine::Vector3 Hove::ScreenToWorld(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0})
                  : engine::Vector3{screen.x, screen.y, 0};
}

engine::Vector3 Hove::PointerWorld() {
    const engine::Vector2 screen = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                                   : engine::Input::mousePosition();
    return ScreenToWorld(screen);
}

void Hove::Awake() {
    theSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    theAnimator = GetComponent<engine::Animator>();
    if (!theAnimator) return;
    // The strike is driven by the animation: the first event breaks the tile, the second hides the
    // marker and charges the stock.
    theAnimator->AddEventHandler(kEventStrike, *this, [this] { DeactivateTileSelect(); });
    theAnimator->AddEventHandler(kEventEnd, *this, [this] { DeactivateEvent(); });
}

void Hove::Init(std::shared_ptr<engine::Sprite> TheSprite) {
    gameObject().SetActive(true);
    if (theSpriteRenderer) theSpriteRenderer->sprite = std::move(TheSprite);
    transform().SetPosition(PointerWorld() + kPointerOffset);
}

// Only records the goal; Update does the moving. A call during a glide redirects it from where the
// marker stands.
void Hove::GlideTo(engine::Vector3 target) {
    positionTarget = target;
    isGliding = true;
}

void Hove::Update() {
    if (!isGliding) return;
    const engine::Vector3 position =
        engine::Vector3::MoveTowards(transform().position(), positionTarget, kGlideStep);
    transform().SetPosition(position);
    if (engine::Vector3::Distance(position, positionTarget) >= kArrival) return;
    transform().SetPosition(positionTarget);
    positionTarget = {};
    // Cleared before the blast, so one glide sets off one blast.
    isGliding = false;
    Blast();
}

// The marker is hidden and the stock charged even if the board, the pools or the player is absent.
void Hove::Blast() {
    const engine::Vector3 centre = transform().position();
    if (MapLevel* board = MapLevel::Instance()) board->DeactivateTilesNear(centre);
    if (ObjectPools* pools = ObjectPools::Instance())
        pools->GetPooledObject(ObjectPools::SlotEffHammer, centre, 0);
    if (Player* player = Player::Instance()) player->StatePlay(PlayerState::Standard);
    Deactivate();
    TakeFromStock();
}

void Hove::SetAnimation(Tile* TileSelect) {
    tileSelect = TileSelect;
    if (theAnimator) theAnimator->SetEnabled(true);
}

void Hove::DeactivateTileSelect() {
    // A tile that went inactive between the choice and the strike is left alone, yet the hammer is
    // still used up in DeactivateEvent.
    if (tileSelect && tileSelect->gameObject().activeInHierarchy()) tileSelect->DeactivateObject();
    tileSelect = nullptr;
}

void Hove::DeactivateEvent() {
    if (theAnimator) theAnimator->SetEnabled(false);
    Deactivate();
    TakeFromStock();
}

void Hove::Deactivate() {
    gameObject().SetActive(false);
}

// Does not touch the stock, so a glide or strike cut short here costs nothing. The fields are
// cleared even when the marker is already hidden, which keeps an old goal or tile out of the next
// use.
void Hove::ResetHove() {
    if (gameObject().activeSelf()) {
        if (theAnimator) theAnimator->SetEnabled(false);
        Deactivate();
    }
    tileSelect = nullptr;
    positionTarget = {};
    isGliding = false;
}

}  // namespace tarrow
