// The gun's turn cycle, its aiming with the dotted preview, and the cast of a ball's next segment.
#include "shooting/Player.h"

#include "board/MapLevel.h"
#include "board/Tile.h"
#include "core/AudioManager.h"
#include "core/EventDispatcherExtension.h"
#include "core/LevelController.h"
#include "core/ObjectPools.h"
#include "core/PlayField.h"
#include "level_play/GameLevel.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "skills/Hove.h"
#include "skills/ItemSupport_Boomb52.h"
#include "skills/SkillItem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tarrow {

using EventFramework::EventDispatcherExtension;
using EventFramework::EventID;

namespace {

// Runs the turns of a level as a state machine. In state Standard, Aim and GetDot turn the finger
// position into direction, targetHitMoving and listVtDot, and the release switches to Shooter,
// where a routine launches the balls from those same three fields. Landings arrive as events; when
// their count reaches the size of listWeapon, a second routine passes to Idle, gathers the balls
// and adds the earned ones, and EndMovingMap later reopens aiming. The bomb, the hammer and the
// projectile detour through ItemSupport, the projectile sharing the aiming code. InitWhenPlayGame
// appends to listWeapon, so ResetGame has to empty it between two levels.
constexpr float kLaunchDelay = 0.1f;
constexpr float kTurnEndDelay = 0.3f;
constexpr float kGunMoveTime = 0.3f;
constexpr float kGunSnap = 0.1f;
constexpr float kGunRange = 4.5f;
// A share of the remaining way per frame, not a speed: gathering slows down as a ball nears the
// gun, and its duration depends on the frame rate.
constexpr float kGatherStep = 0.2f;
constexpr float kGatherDone = 0.05f;
constexpr float kStateDelay = 0.1f;
// Degrees from straight up, to either side. The limit below it is a length in world units from the
// gun to the finger.
constexpr float kWidestAim = 85;
constexpr float kShortestAim = 1.3f;
constexpr int kPercentBonus = 50;
constexpr engine::Vector3 kResetPosition{0, PlayField::kGunY, 0};
constexpr engine::Vector3 kMarkerOffset{0, 0, 10};       // from the camera's depth onto the board's
constexpr engine::Vector3 kHammerOffset{0.6f, -0.2f, 10};  // the hammer's head comes down on the point
constexpr float kSkillLeft = -4.7f, kSkillRight = 4.7f, kSkillBottom = -5.4f, kSkillTop = 4.1f;

// The unsigned angle between the aim and straight up, in degrees; aims to the right are negative.
float AimAngle(engine::Vector2 aim) {
    // Taking x without its sign and y with it gives 0 for straight up, 90 for level and 180 for
    // straight down, so downward aims fail the 85 degree limit too. An aim of (1, 1) gives 45 here
    // and -45 after the sign is applied.
    float a = std::atan2(std::fabs(aim.x), aim.y) * engine::Mathf::Rad2Deg;
    return aim.x > 0 ? -a : a;
}

// One step of a glide's turn back to upright: 20 % of the way to angle 0, the way euler angles read.
float TurnTowardsUpright(float degrees) {
    // Angles are first brought into 0 to 360, so a tilt of -30 counts as 330 and the next step
    // gives 264: such a ball turns the long way round. MovingWeapon1st sets the exact 0 at the
    // end.
    float a = std::fmod(degrees, 360.f);
    if (a < 0) a += 360;
    return a * (1 - kGatherStep);
}

}  // namespace

void Player::Awake() {
    if (engine::Transform* gun = transform().Find("Gun")) Gun = &gun->gameObject();
    // The dots are the children of the second child, in child order.
    if (transform().childCount() > 1)
        for (engine::Transform* dot : transform().GetChild(1)->children())
            listDotPrefabs.push_back(&dot->gameObject());
    layerSideWall = GameLayers::BallMask();
}

// The listener table holds the addresses of these callback fields, so they are filled in before
// Register runs.
void Player::Start() {
    listVtDot.clear();
    Ac_CollisionPlatform = {this, &Player::OnCollisionPlatform};
    Ac_AddNumberEndTurn = {this, &Player::AddNumberEndTurn};
    Ac_EndMovingMap = {this, &Player::EndMovingMap};
    Ac_ClickMagnet = {this, &Player::ClickMagnet};
    Ac_SkillGlasses = {this, &Player::ClickSkillGlasses};
    Ac_SkillPercent = {this, &Player::ClickSkill_Percent};
    Ac_SkillPower = {this, &Player::ClickSkill_Power};
    Ac_SkillBoomb = {this, &Player::OnSkillBoomb};
    Ac_SkillHammer = {this, &Player::OnSkillHammer};
    Ac_SkillStop = {this, &Player::ClickSkillStop};
    Ac_SkillBoomb52 = {this, &Player::ClickSkillBoomb52};
    listeners_.Register();
}

void Player::OnDestroy() {
    listeners_.Remove();
}

// The default picture is set first and replaced only when the selected ball brings its own.
// Without a LevelController the damage and the chance keep their previous values.
void Player::Init() {
    spriteWeapon = spriteWeaponDefault;
    LevelController* data = LevelController::Instance();
    if (!data) return;
    if (auto sprite = data->GetSpriteWeaponSelect()) spriteWeapon = sprite;
    damageWeapon = data->GetDamageWeaponSelect();
    percentWeapon = data->GetPercentWeaponSelect();
}

// Balls are appended to listWeapon, whose order is later the launch order. When the pool has no
// ball left the method returns early, and the level goes on with the balls taken so far; without a
// GameLevel the count is 0.
void Player::InitWhenPlayGame() {
    const LevelController* data = LevelController::Instance();
    if (SkillItem* bar = SkillItem::Instance(); bar && data)
        bar->InitSkill(data->data.listParamPlay[LevelController::indexPlay].arrIndexItemSupport);
    GameLevel* level = GameLevel::Instance();
    const int count = level ? level->numberWeapon : 0;
    const engine::Vector3 gun = GunPosition();
    for (int i = 0; i < count; ++i) {
        Weapon* weapon = TakeWeapon(gun);
        if (!weapon) return;
        weapon->Init();
        // The first ball sits on top of the pile at the gun.
        if (listWeapon.empty() && weapon->theSpriteRenderer) weapon->theSpriteRenderer->sortingOrder = 3;
        listWeapon.push_back(weapon);
    }
}

Weapon* Player::TakeWeapon(engine::Vector3 position) {
    ObjectPools* pools = ObjectPools::Instance();
    engine::GameObject* ball = pools ? pools->GetPooledObject(ObjectPools::SlotWeapon, position, 0) : nullptr;
    return ball ? ball->GetComponent<Weapon>() : nullptr;
}

engine::Vector3 Player::GunPosition() const {
    return Gun ? Gun->transform().position() : transform().position();
}

// During a volley the stored count answers, because listWeapon still holds the balls already in
// flight; between volleys the optional is empty and the list's size is the answer.
int Player::NumberWeaponAtGun() const {
    return numberWeaponWaiting.value_or(static_cast<int>(listWeapon.size()));
}

void Player::Update() {
    if (GameLevel::gameState != GameState::GamePlay) return;
    // A tap that opens, closes or falls on the pause menu is the menu's, whenever it comes; a won level
    // takes no shot while its panel comes up.
    const GameLevel* level = GameLevel::Instance();
    // State Shooter is exempt from this return, so the gun's glide and the fast-forward timer run
    // on while the menu holds the touch.
    if (playerState != PlayerState::Shooter && level && (level->MenuHoldsTouch() || level->IsWon())) return;
    switch (playerState) {
        case PlayerState::Standard:
            PlayStandard();
            break;
        case PlayerState::Shooter:
            PlayShooter();
            break;
        case PlayerState::ItemSupport:
            Play_ItemSupport();
            break;
        case PlayerState::Idle:
            break;
    }
}

// Moves the gun towards the place fixed by the first landing and watches for a long volley. Both
// happen in state Shooter alone, so a glide makes no progress in the other states.
void Player::PlayShooter() {
    if (target != engine::Vector3{}) {
        // The fraction grows to 1 within 0.3 s while the start of the Lerp is the current
        // position, so the gun speeds into its target. The fraction is capped at 1, so the glide
        // cannot overshoot.
        timeMovingAfterEnd += engine::Time::deltaTime() / kGunMoveTime;
        engine::Vector3 position =
            engine::Vector3::Lerp(transform().position(), target, std::min(timeMovingAfterEnd, 1.f));
        if (engine::Vector3::Distance(position, target) < kGunSnap) {
            position = target;
            // Zero is the mark for "no glide"; without this the block would run on in each later
            // frame.
            target = {};
        }
        transform().SetPosition(position);
    }
    if (engine::Time::time() - timeStartShooter >= timeDelayShow_ButtonFast_Forward) {
        // Moving the start 1000 s ahead makes this a single event per volley: with a delay of 2.5
        // s the test would next pass 1002.5 s later, and HandleTouchUp sets a fresh start long
        // before that.
        timeStartShooter = engine::Time::time() + 1000;
        EventDispatcherExtension::PostEvent(this, EventID::OnShooterFor5Minutes);
    }
}

bool Player::isTouchOverUI() const {
    return engine::Input::touchCount() > 0 &&
           !engine::EventSystem::RaycastAll(engine::Input::GetTouch(0).position).empty();
}

bool Player::IsInputOverUI() const {
    engine::EventSystem* ui = engine::EventSystem::current();
    return isTouchOverUI() || (ui && ui->IsPointerOverGameObject());
}

void Player::PlayStandard() {
    AimInput(&Player::HandleTouchUp);
}

// One reading of touch and mouse serves two shots: the caller passes the method to run on release,
// HandleTouchUp for the volley or HandleTouchUp_Boomb52 for the projectile. Over a UI element
// nothing is read, so the last aim and preview stay as they are.
void Player::AimInput(void (Player::*release)()) {
    if (IsInputOverUI()) return;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                HandleTouchDown(touch.position);
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                HandleTouchMove(touch.position);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                (this->*release)();
                break;
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        isMouse = true;
        HandleTouchDown(engine::Input::mousePosition());
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isMouse = false;
        (this->*release)();
    }
    // This test comes after the release test on purpose: on the frame the button goes up isMouse
    // is already false, so the aim is not computed again and the dots hidden by the shot do not
    // reappear.
    if (isMouse) HandleTouchMove(engine::Input::mousePosition());
}

void Player::HandleTouchDown(engine::Vector2 screen) {
    Aim(screen);
}

void Player::HandleTouchMove(engine::Vector2 screen) {
    Aim(screen);
}

// Stores the aim and either refuses it or rebuilds the preview. With the finger 3 to the right and
// 0.2 up the angle is about 86.2 degrees and the aim is refused; at 0.3 up it is about 84.3 and
// passes. A finger closer than 1.3 is refused at whatever angle.
void Player::Aim(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    direction = world - engine::Vector2(GunPosition());
    const float a = AimAngle(direction);
    // A hair of tolerance keeps an aim of exactly 85 degrees valid through float rounding.
    if (std::fabs(a) > kWidestAim + 1e-3f || direction.Magnitude() < kShortestAim) {
        DeactivateListDotPrefabs();
        // An empty listVtDot is what makes a release harmless: both release methods return when it
        // holds fewer than two points.
        listVtDot.clear();
        return;
    }
    if (Gun) Gun->transform().SetAngle(a);  // the barrel follows the finger
    GetDot();
}

// Stores the first segment, which is what the shot uses, and then draws the preview. Without
// glasses that single segment is the whole preview; with them DoRayCast appends more points. When
// the longer path is cut short the dots are hidden, but the first two points remain and the
// release still fires.
void Player::GetDot() {
    listVtDot.clear();
    const engine::Vector2 gun = GunPosition();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(gun, direction, layerSideWall);
    if (!hit) {
        HideDotsFrom(0);
        return;
    }
    // Items do not count as collisions, because the path goes straight through them.
    int numberHit = hit.collider->CompareTag(strLayer_Item) ? 0 : 1;
    targetHitMoving = hit;
    listVtDot = {gun, hit.point};
    const bool whole = !isGlasses || DoRayCast(hit, direction, numberHit);
    // Every aiming frame lays the preview anew: only the dots past its end change state.
    HideDotsFrom(whole ? DrawPath() : 0);
}

// Follows the path one collision per call, until the third one that is not an item. For a wall, an
// item, a wall and a tile, numberHit goes 1, 1, 2, 3 and listVtDot ends with five points, the gun
// included.
bool Player::DoRayCast(engine::RaycastHit2D previousHit, engine::Vector2 directionIn, int& numberHit) {
    engine::GameObject& object = previousHit.collider->gameObject();
    const int layer = object.layer();
    // The ray starts on the surface of this object and would find it again at once, so it is taken
    // out of the cast and given its layer back straight after, before either return.
    object.SetLayer(engine::LayerMask::IgnoreRaycast);
    const engine::Vector2 next = engine::LayerMask::LayerToName(layer) == strLayer_Item
                                     ? directionIn
                                     : Weapon::Reflection(directionIn, previousHit.normal);
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(previousHit.point, next, layerSideWall);
    object.SetLayer(layer);
    if (!hit) return false;
    if (!hit.collider->CompareTag(strLayer_Item)) numberHit += 1;
    listVtDot.push_back(hit.point);
    // Items only ever pass the preview on; touching items could pass it back and forth for ever.
    if (static_cast<int>(listVtDot.size()) > maxNumberDot) return false;
    return numberHit >= 3 || DoRayCast(hit, next, numberHit);
}

int Player::DrawPath() {
    int count = 0;
    for (int i = 1; i < static_cast<int>(listVtDot.size()); ++i) DrawSubPath(i - 1, i, count);
    return count;
}

// A segment of length 2 with a gap of 0.6 gives ceil(3.33) = 4 dots, at 0, 0.6, 1.2 and 1.8 from
// its start. The index runs on from segment to segment, and maxNumberDot limits the whole path,
// not one segment.
void Player::DrawSubPath(int start, int end, int& index) {
    const engine::Vector2 from = listVtDot[start];
    const engine::Vector2 to = listVtDot[end];
    const engine::Vector2 u = (to - from).Normalized();
    const int m = static_cast<int>(std::ceil(engine::Vector2::Distance(from, to) / dotGap));
    const int n = std::min(m, maxNumberDot - index);
    // A segment no longer than one gap gets no dots. If that is the first segment, index stays 0
    // and the next one also lays a dot on its own start.
    if (n < 2) return;
    for (int k = 0; k < n; ++k) {
        // The segment's start already carries the last dot of the segment before.
        if (k == 0 && index > 0) continue;
        if (index >= static_cast<int>(listDotPrefabs.size())) return;
        engine::GameObject* dot = listDotPrefabs[index].get();
        const engine::Vector2 at = from + u * (static_cast<float>(k) * dotGap);
        if (dot) {
            dot->transform().SetPosition({at.x, at.y, 0});
            dot->SetActive(true);
        }
        // A dot object that is gone still uses up its place, so the count returned by DrawPath
        // matches the pool places that HideDotsFrom skips.
        index += 1;
    }
}

void Player::DeactivateListDotPrefabs() {
    HideDotsFrom(0);
}

void Player::HideDotsFrom(int first) {
    // A negative start is raised to 0 first; converted to an unsigned index it would become huge
    // and hide nothing.
    for (std::size_t i = std::max(first, 0); i < listDotPrefabs.size(); ++i)
        if (engine::GameObject* dot = listDotPrefabs[i].get()) dot->SetActive(false);
}

int Player::NumberDotShown() const {
    return static_cast<int>(std::count_if(listDotPrefabs.begin(), listDotPrefabs.end(),
                                          [](const auto& dot) { return dot && dot->activeSelf(); }));
}

// Leaving Standard stops the aiming input, which freezes listVtDot, direction and targetHitMoving
// for the routine that launches the balls over the next frames. Hiding the dots does not touch
// those points.
void Player::HandleTouchUp() {
    if (listVtDot.size() < 2) return;
    if (AudioManager* sound = AudioManager::Instance()) sound->StartVolley();
    playerState = PlayerState::Shooter;
    timeStartShooter = engine::Time::time();
    DeactivateListDotPrefabs();
    // Set before the routine starts, because the first ball leaves only after a delay and until
    // then the full number is still at the gun.
    numberWeaponWaiting = static_cast<int>(listWeapon.size());
    volley_ = StartCoroutine(MovingWeapons());
    EventDispatcherExtension::PostEvent(this, EventID::OnStartShooter);
}

// Gives the balls the same first segment, 0.1 s apart, the first one also after a wait. With three
// balls they leave at about 0.1, 0.2 and 0.3 s and the waiting count goes 2, 1, 0.
engine::Routine Player::MovingWeapons() {
    // The count is read again every step: a ball split off mid-volley joins it.
    for (std::size_t i = 0; i < listWeapon.size(); ++i) {
        co_await engine::WaitForSeconds(kLaunchDelay);
        // Checked again after the wait, since the list may have shrunk or the points may have been
        // cleared meanwhile, and the lines below index both.
        if (i >= listWeapon.size() || listVtDot.size() < 2) break;
        Weapon* weapon = listWeapon[i].get();
        if (!weapon) continue;
        weapon->direction = direction;
        weapon->isMoving = true;
        weapon->vtStart = listVtDot[0];
        weapon->vtEnd = listVtDot[1];
        weapon->hitTarget = targetHitMoving;
        weapon->distanceMoving = engine::Vector2::Distance(listVtDot[0], listVtDot[1]);
        // A recall ends the turn while this loop goes on: the count is then the gun's again, not the loop's.
        if (numberWeaponWaiting) numberWeaponWaiting = static_cast<int>(listWeapon.size() - i - 1);
    }
    // A ball split off after the last one left was never at the gun.
    if (numberWeaponWaiting) numberWeaponWaiting = 0;
    listVtDot.clear();
}

void Player::OnCollisionPlatform(const EventFramework::EventParam& param) {
    WeapoinCollisionPlatform(param.AsFloat());
}

void Player::WeapoinCollisionPlatform(float Px) {
    numberWeapon_Platform += 1;
    if (numberWeapon_Platform == 1) {
        timeMovingAfterEnd = 0;
        const float g = Gun ? Gun->transform().localPosition().x : 0;
        const engine::Vector3 position = transform().position();
        // The player is moved, but it is the gun that should stand at the landing point, so the
        // gun's local offset is taken off: with an offset of 0.5 and a landing at 2, the player's
        // origin goes to 1.5.
        target = {std::clamp(Px - g, -kGunRange - g, kGunRange), position.y, position.z};
    }
    // A landing beyond the count (a ball that lands twice) must not end the turn a second time.
    if (numberWeapon_Platform >= static_cast<int>(listWeapon.size()) && !isTurnEnding) {
        isTurnEnding = true;
        StartCoroutine(PlayGameAfterEndShooter(false));
    }
}

// Closes the turn. The counters are cleared before OnEndTurn is posted, so a listener that asks
// for the number at the gun gets the full list. The state stays Idle until EndMovingMap sets
// Standard.
engine::Routine Player::PlayGameAfterEndShooter(bool isCheckMagnet) {
    co_await engine::WaitForSeconds(kTurnEndDelay);
    playerState = PlayerState::Idle;
    numberWeapon_Platform = 0;
    numberWeaponWaiting.reset();
    isTurnEnding = false;
    EventDispatcherExtension::PostEvent(this, EventID::OnEndTurn);
    const engine::Vector3 gun = GunPosition();
    // After a recall the balls have already glided to the gun, so the second gathering is left
    // out.
    if (!isCheckMagnet)
        for (const auto& weapon : listWeapon) StartCoroutine(MovingWeapon1st(weapon, gun));
    // Called after the gathering has started, so the new balls, created at the gun itself, are not
    // sent on a glide.
    GeneratorWeapontEndTurn(gun);
}

// Each frame covers a fifth of the way left, so from a distance of 5 it takes 21 frames to come
// within 0.05; the exact place and angle are then set. A ball nearer than 0.05 skips the loop. The
// reference is taken by value, so the routine keeps its own across the waits, and it is tested
// after each one because the ball may be gone.
engine::Routine Player::MovingWeapon1st(engine::Ref<Weapon> weapon, engine::Vector3 vtTarget) {
    if (!weapon) co_return;
    const engine::Vector3 start = weapon->transform().position();
    const float whole = engine::Vector3::Distance(start, vtTarget);
    while (weapon && engine::Vector3::Distance(weapon->transform().position(), start) < whole - kGatherDone) {
        engine::Transform& ball = weapon->transform();
        ball.SetPosition(engine::Vector3::Lerp(ball.position(), vtTarget, kGatherStep));
        ball.SetAngle(TurnTowardsUpright(ball.angle()));
        co_await engine::NextFrame();
    }
    if (!weapon) co_return;
    weapon->transform().SetPosition(vtTarget);
    weapon->transform().SetAngle(0);
}

void Player::GeneratorWeapontEndTurn(engine::Vector3 vtTarget) {
    for (int i = 0; i < numberAddWeaponEndTurn; ++i) {
        Weapon* weapon = TakeWeapon(vtTarget);
        // Earned balls that the pool cannot supply are dropped, since the counter is set to 0
        // below either way.
        if (!weapon) break;
        weapon->Init();
        weapon->transform().SetAngle(0);
        // isPercent stays set until ResetGame, so balls that join on later turns get the same 50
        // as those present when the skill was clicked.
        if (isPercent) weapon->percent += kPercentBonus;
        listWeapon.push_back(weapon);
        EventDispatcherExtension::PostEvent(this, EventID::OnAddWeapon);
    }
    numberAddWeaponEndTurn = 0;
    if (isPower) {
        // The power skill lasts one volley.
        if (!listWeapon.empty() && listWeapon.front()) listWeapon.front()->SetSprite(spriteWeapon);
        isPower = false;
        if (SkillItem* s = SkillItem::Instance()) s->HideAura_SubtractNumber();
    }
}

// Recalls the balls, in flight or not. Clearing the points as well as stopping the routine leaves
// nothing to launch from, and the glides then run side by side.
void Player::ClickMagnet() {
    // The balls still at the gun stay there: launched after the recall, they would fly on into the next turn.
    if (volley_) StopCoroutine(volley_);
    volley_ = {};
    listVtDot.clear();
    for (std::size_t i = 0; i < listWeapon.size(); ++i) {
        if (!listWeapon[i]) continue;
        listWeapon[i]->isMoving = false;
        StartCoroutine(Weapon_Moving_Play(listWeapon[i], static_cast<int>(i)));
    }
}

engine::Routine Player::Weapon_Moving_Play(engine::Ref<Weapon> weaponSelect, int index) {
    co_await StartCoroutine(MovingWeapon1st(weaponSelect, GunPosition()));
    // One recall must end the turn once, so the ball with the last index does it: of ten balls, 9
    // passes the test and 0 to 8 do not. Passing true tells the turn end that the balls are
    // already gathered.
    if (index == static_cast<int>(listWeapon.size()) - 1) StartCoroutine(PlayGameAfterEndShooter(true));
}

// The newest request wins, because a change still waiting is dropped first. For the 0.1 s of the
// delay playerState keeps its old value, so code that tests for Standard still passes.
void Player::StatePlay(PlayerState state) {
    StopDelayedState();
    delayedState_ = StartCoroutine(DelayStatePlay(state));
}

void Player::StopDelayedState() {
    if (delayedState_) StopCoroutine(delayedState_);
    delayedState_ = {};
}

engine::Routine Player::DelayStatePlay(PlayerState thePlayerState) {
    co_await engine::WaitForSeconds(kStateDelay);
    playerState = thePlayerState;
}

// Raises the chance of the balls in the list now; the flag does the same for those
// GeneratorWeapontEndTurn creates later.
void Player::ClickSkill_Percent() {
    if (playerState != PlayerState::Standard) return;
    isPercent = true;
    for (const auto& weapon : listWeapon)
        if (weapon) weapon->percent += kPercentBonus;
}

// Powers the first ball of the launch order alone. The picture goes back to spriteWeapon at the
// end of the turn or when the skill is withdrawn.
void Player::ClickSkill_Power() {
    if (playerState != PlayerState::Standard) return;
    isPower = true;
    if (listWeapon.empty() || !listWeapon.front()) return;
    listWeapon.front()->SetSprite(spritePower);
    listWeapon.front()->isPower = true;
}

void Player::OnSkillBoomb(const EventFramework::EventParam& param) {
    // A parameter that carries no object becomes a null picture instead of being unpacked.
    ClickSkillBoomb(param.IsObject() ? param.AsShared<engine::Sprite>() : nullptr);
}

void Player::OnSkillHammer(const EventFramework::EventParam& param) {
    ClickSkillHammer(param.IsObject() ? param.AsShared<engine::Sprite>() : nullptr);
}

void Player::ClickSkillBoomb(std::shared_ptr<engine::Sprite> theSprite) {
    // isBoomb is tested besides the state, because the state stays Standard for 0.1 s after the
    // first click and a second one would get through.
    if (playerState != PlayerState::Standard || isBoomb || !hove) return;
    isBoomb = true;
    hove->Init(std::move(theSprite));
    StatePlay(PlayerState::ItemSupport);
}

void Player::ClickSkillHammer(std::shared_ptr<engine::Sprite> theSprite) {
    // Here the marker itself is the guard, so a marker already shown for the bomb refuses the
    // hammer as well.
    if (playerState != PlayerState::Standard || !hove || hove->gameObject().activeSelf()) return;
    isHammer = true;
    hove->Init(std::move(theSprite));
    StatePlay(PlayerState::ItemSupport);
}

void Player::ClickSkillBoomb52() {
    MapLevel* board = MapLevel::Instance();
    if (playerState != PlayerState::Standard || (board && board->checkMovingUp) || isBoomb52) return;
    // A projectile that still exists is used again. The load comes before a flag or the state is
    // changed, so a failure leaves the player in Standard and able to aim.
    if (!ojBoomb52) ojBoomb52 = engine::Resources::Instantiate(kTemplateBoomb52);
    if (!ojBoomb52) {
        engine::Log::Error("The bomb projectile cannot be loaded from " + kTemplateBoomb52 +
                           "; its stock is kept.");
        if (SkillItem* s = SkillItem::Instance()) s->HideAuraButtonSkill();
        return;
    }
    // It waits at the gun, where its first segment starts.
    ojBoomb52->transform().SetPosition(GunPosition());
    ojBoomb52->transform().SetAngle(0);
    ojBoomb52->SetActive(true);
    isBoomb52 = true;
    StatePlay(PlayerState::ItemSupport);
}

void Player::Play_ItemSupport() {
    // The projectile is aimed over many frames and needs the continuous input; the bomb and the
    // hammer take a single press as their target.
    if (isBoomb52) {
        Hove_Boomb52();
        return;
    }
    if (const std::optional<engine::Vector2> pressed = engine::Input::PressedThisFrame())
        Handle_ItemSupport_Down(*pressed);
}

void Player::Handle_ItemSupport_Down(engine::Vector2 vtPoint) {
    // A press on the skill bar is the bar's: the lit button's click takes the skill back, another's
    // cancels it and arms its own, however late the press comes.
    if (const SkillItem* bar = SkillItem::Instance(); bar && bar->PressesButton(vtPoint)) return;
    if (isBoomb) Hove_Boomb(vtPoint);
    if (isHammer) Hove_Hammer(vtPoint);
}

bool Player::InBound_ItemSupport(engine::Vector3 world) {
    return world.x > kSkillLeft && world.x < kSkillRight && world.y > kSkillBottom && world.y < kSkillTop;
}

// Returns true when the skill was given up, and the caller must then stop. The callers clear their
// own flag first, since AbandonSkill leaves the flags alone.
bool Player::WithdrawSkill(engine::Vector2 point) {
    if (!IsInputOverUI() && InBound_ItemSupport(Hove::ScreenToWorld(point))) return false;
    AbandonSkill();
    StatePlay(PlayerState::Standard);
    return true;
}

void Player::AbandonSkill() {
    if (hove) hove->Deactivate();
    if (SkillItem* s = SkillItem::Instance()) s->HideAuraButtonSkill();
}

void Player::Hove_Boomb(engine::Vector2 VtPoint) {
    // Cleared before anything else, so a further press while the marker glides finds no bomb to
    // place. On success this method does not bring back Standard.
    isBoomb = false;
    if (WithdrawSkill(VtPoint) || !hove) return;
    hove->GlideTo(Hove::ScreenToWorld(VtPoint) + kMarkerOffset);
}

void Player::Hove_Hammer(engine::Vector2 VtPoint) {
    isHammer = false;
    if (WithdrawSkill(VtPoint)) return;
    // Requested before the tile is looked up, so a hit and a miss both lead back to aiming.
    StatePlay(PlayerState::Standard);
    const engine::Vector3 world = Hove::ScreenToWorld(VtPoint);
    // A point test on every layer: the tile under the finger, whatever the balls' mask holds.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(world, {0, 0});
    Tile* tile =
        hit && hit.collider->CompareTag(strLayer_Tile) ? hit.collider->GetComponent<Tile>() : nullptr;
    if (!tile || !hove) {
        AbandonSkill();
        return;
    }
    hove->transform().SetPosition(world + kHammerOffset);
    hove->SetAnimation(tile);
}

void Player::Hove_Boomb52() {
    AimInput(&Player::HandleTouchUp_Boomb52);
}

// The projectile's counterpart of HandleTouchUp: it receives the same first segment, but at once
// and without a routine. Without two points or a projectile nothing changes, and the player can go
// on aiming.
void Player::HandleTouchUp_Boomb52() {
    ItemSupport_Boomb52* projectile = ojBoomb52 ? ojBoomb52->GetComponent<ItemSupport_Boomb52>() : nullptr;
    if (listVtDot.size() < 2 || !projectile) return;
    playerState = PlayerState::Shooter;
    DeactivateListDotPrefabs();
    isBoomb52 = false;
    timeStartShooter = engine::Time::time() + 1000;  // a projectile is never offered fast-forward
    projectile->direction = direction;
    projectile->isMoving = true;
    projectile->floorRebounds = 0;
    projectile->vtStart = listVtDot[0];
    projectile->vtEnd = listVtDot[1];
    projectile->hitTarget = targetHitMoving;
    projectile->distanceMoving = engine::Vector2::Distance(listVtDot[0], listVtDot[1]);
}

void Player::HideSkillBoomb_Hammer() {
    StopDelayedState();
    playerState = PlayerState::Standard;
    isBoomb = isHammer = false;
    if (hove) hove->ResetHove();
}

void Player::HideSkillBoomb52() {
    StopDelayedState();
    playerState = PlayerState::Standard;
    isBoomb52 = false;
    ForgetBoomb52();
}

void Player::ForgetBoomb52() {
    if (!ojBoomb52) return;
    ojBoomb52->SetActive(false);
    // Nothing holds a forgotten projectile any more; keeping it would pile one up per use.
    engine::Destroy(ojBoomb52.get());
    // With the reference empty, the next ClickSkillBoomb52 creates a new projectile.
    ojBoomb52 = nullptr;
}

void Player::HideSkillPower() {
    isPower = false;
    if (listWeapon.empty() || !listWeapon.front()) return;
    listWeapon.front()->SetSprite(spriteWeapon);
    listWeapon.front()->isPower = false;
}

void Player::ResetGame() {
    // A turn end still pending from the abandoned level must not reach the next one.
    StopAllCoroutines();
    ObjectPools* pools = ObjectPools::Instance();
    // The balls are handed back before the list is cleared, as the list is how this code reaches
    // them. Without a pool they are just switched off.
    for (const auto& weapon : listWeapon) {
        if (!weapon) continue;
        if (pools)
            pools->Deactivate(weapon->gameObject());
        else
            weapon->gameObject().SetActive(false);
    }
    engine::Time::timeScale = 1;
    DeactivateListDotPrefabs();
    playerState = PlayerState::Idle;
    // A button still held during the reset would otherwise go on aiming as soon as the next level
    // reaches Standard.
    isMouse = false;
    listVtDot.clear();
    listWeapon.clear();
    numberWeapon_Platform = 0;
    numberWeaponWaiting.reset();
    isTurnEnding = false;
    numberAddWeaponEndTurn = 0;
    isPercent = isPower = isGlasses = isBoomb = isHammer = isBoomb52 = false;
    if (hove) hove->ResetHove();
    ForgetBoomb52();
    // A glide left over here would pull the gun away from its reset position in the next volley.
    target = {};
    transform().SetPosition(kResetPosition);
    EventDispatcherExtension::PostEvent(this, EventID::OnCharacterAnmIdle);
}

// Casts from vtStart and returns the first valid hit. Layers are changed for the casts and
// restored before returning, so the scene is as it was.
ParamMovingWeapon Player::paramMovingTarget(engine::Vector2 vtStart, engine::Vector2 directionIn,
                                            const engine::RaycastHit2D& Hit, int IsHit_TileTeleport) {
    engine::GameObject* skipped = Hit.collider ? &Hit.collider->gameObject() : nullptr;
    // Remembered even when the object is not skipped; the restore further down then writes back
    // the layer it already has.
    const int skippedLayer = skipped ? skipped->layer() : 0;
    if (IsHit_TileTeleport == 1 && skipped) skipped->SetLayer(engine::LayerMask::IgnoreRaycast);
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(vtStart, directionIn, layerSideWall);
    if (hit) {
        // A ray that starts on the surface it leaves, or just inside an item, looks past that object.
        engine::GameObject& object = hit.collider->gameObject();
        const float distance = engine::Vector2::Distance(hit.point, vtStart);
        // An item 0.01 away is passed over, while a tile 0.01 away counts as the hit; at exactly 0
        // the kind does not matter. The second look is made once, and its result stands even if it
        // is just as near.
        if (distance == 0 || (distance <= 0.02f && object.CompareTag(strLayer_Item))) {
            const int layer = object.layer();
            object.SetLayer(engine::LayerMask::IgnoreRaycast);
            hit = engine::Physics2D::Raycast(vtStart, directionIn, layerSideWall);
            object.SetLayer(layer);
        }
    }
    if (skipped) skipped->SetLayer(skippedLayer);
    // The empty result has the point (0, 0), which is also a possible place on the board, so a
    // caller should test hitTarget, not vtTarget.
    if (!hit) return {};
    return {hit.point, hit};
}

}  // namespace tarrow
