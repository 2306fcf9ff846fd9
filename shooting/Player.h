// The gun: aiming with its dotted preview, the volley, the landings and the end of every turn.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"
#include "core/EventParam.h"
#include "core/GameLayers.h"
#include "core/ListenerTable.h"
#include "core/Singleton.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "shooting/ParamMovingWeapon.h"
#include "shooting/PlayerState.h"
#include "shooting/Weapon.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarrow {

class Hove;

class Player : public Singleton<Player> {
public:
    // The selected gun's ball picture, damage and bonus chance, copied by Init.
    static inline std::shared_ptr<engine::Sprite> spriteWeapon;
    static inline int damageWeapon = 1;
    static inline int percentWeapon = 0;
    // The template of the bomb projectile.
    static inline const std::string kTemplateBoomb52 = "Prefabs/Boomb52";

    PlayerState playerState = PlayerState::Idle;
    engine::Ref<engine::GameObject> Gun;          // where balls start and gather
    std::vector<engine::Ref<Weapon>> listWeapon;  // every ball of the level, in launch order
    std::vector<engine::Vector2> listVtDot;       // the preview: the gun, then each collision point
    engine::Vector2 direction;                    // the aim, gun to finger; not normalised
    engine::RaycastHit2D targetHitMoving;         // the hit ending the first segment
    int numberWeapon_Platform = 0;                // balls landed this turn
    bool isTurnEnding = false;                    // the last landing is in: the turn ends in a moment
    int numberAddWeaponEndTurn = 0;               // balls earned this turn
    std::optional<int> numberWeaponWaiting;       // balls of the volley under way not yet gone; none between
    engine::Vector3 target;                       // where the gun glides; (0, 0, 0) means no glide
    float timeStartShooter = 0;
    float timeDelayShow_ButtonFast_Forward = 2.5f;
    float timeMovingAfterEnd = 0;

    engine::LayerMask layerSideWall;  // what every ball's cast looks for
    const std::string strLayer_SideWall1 = GameLayers::kSideWall1;
    const std::string strLayer_SideWall2 = GameLayers::kSideWall2;
    const std::string strLayer_SideWall3 = GameLayers::kSideWall3;
    const std::string strLayer_Tile = GameLayers::kTile;
    const std::string strLayer_Platform = GameLayers::kPlatform;
    const std::string strLayer_Item = GameLayers::kItem;

    bool isPercent = false, isPower = false, isGlasses = false, isBoomb = false, isHammer = false,
         isBoomb52 = false;
    std::shared_ptr<engine::Sprite> spritePower;  // the powered ball's picture
    engine::Ref<Hove> hove;                       // the bomb and hammer marker
    engine::Ref<engine::GameObject> ojBoomb52;    // the bomb projectile, or none
    // The gun's own ball picture, for a selected ball whose data brings none.
    std::shared_ptr<engine::Sprite> spriteWeaponDefault;

    bool isMouse = false;
    std::vector<engine::Ref<engine::GameObject>> listDotPrefabs;  // children of the second child
    float dotGap = 0.6f;
    int maxNumberDot = 40;

    EventFramework::EventCallback Ac_CollisionPlatform, Ac_AddNumberEndTurn, Ac_EndMovingMap, Ac_ClickMagnet,
        Ac_SkillGlasses, Ac_SkillPercent, Ac_SkillPower, Ac_SkillBoomb, Ac_SkillHammer, Ac_SkillStop,
        Ac_SkillBoomb52;

    // Copies the selected gun's statistics into the statics.
    void Init();
    // Takes the level's balls from the pool at the gun.
    void InitWhenPlayGame();

    // The per-frame input of state Standard.
    void PlayStandard();
    // A touch lies over a UI element.
    bool isTouchOverUI() const;
    // Recompute the aim and the preview from a screen position.
    void HandleTouchDown(engine::Vector2 screen);
    void HandleTouchMove(engine::Vector2 screen);
    // The release: fires when the preview is valid.
    void HandleTouchUp();
    // Casts the first segment and builds the preview.
    void GetDot();
    // Extends the preview collision by collision; numberHit counts the non-item ones shown so far. False
    // when the path is cut short (a cast finds nothing, or items pass it on too long): no dots are shown.
    bool DoRayCast(engine::RaycastHit2D previousHit, engine::Vector2 directionIn, int& numberHit);
    // Lays the dots along listVtDot from the first of the pool; returns how many it laid.
    int DrawPath();
    // Lays the dots of one preview segment; index is the number of dots used so far.
    void DrawSubPath(int start, int end, int& index);
    // Hides every dot.
    void DeactivateListDotPrefabs();
    // Hides the dots from pool place `first` on, leaving those before it as they are.
    void HideDotsFrom(int first);
    // How many dots are shown.
    int NumberDotShown() const;

    // Counts one landing at x `Px`; the first one fixes the gun's next place.
    void WeapoinCollisionPlatform(float Px);
    // Creates the balls earned this turn at `vtTarget` and ends the power skill.
    void GeneratorWeapontEndTurn(engine::Vector3 vtTarget);
    void AddNumberEndTurn() { numberAddWeaponEndTurn += 1; }
    void EndMovingMap() { playerState = PlayerState::Standard; }
    // The magnet: every ball glides back to the gun and the turn ends.
    void ClickMagnet();
    // The state after 0.1 s; at once; hides the preview.
    void StatePlay(PlayerState state);
    void SetStatePlay(PlayerState state) { playerState = state; }
    void ResetPlay() { DeactivateListDotPrefabs(); }
    // The level reset: balls back to the pool, everything of the turn cleared, the gun at its start.
    void ResetGame();

    // The skills that only set flags on the gun and the balls.
    void ClickSkillGlasses() { isGlasses = true; }
    void ClickSkill_Percent();
    void ClickSkill_Power();

    // The targeted skills, each taken only while aiming: the marker shows `theSprite` at the finger.
    void ClickSkillBoomb(std::shared_ptr<engine::Sprite> theSprite);
    void ClickSkillHammer(std::shared_ptr<engine::Sprite> theSprite);
    void ClickSkillStop() {}
    // The projectile, made at the gun the first time; refused once the board has moved up this turn.
    void ClickSkillBoomb52();

    // The per-frame input of state ItemSupport.
    void Play_ItemSupport();
    // A press at screen point `vtPoint` while the bomb or the hammer waits for its target.
    void Handle_ItemSupport_Down(engine::Vector2 vtPoint);
    void Hove_Boomb(engine::Vector2 VtPoint);
    void Hove_Hammer(engine::Vector2 VtPoint);
    // The projectile's aim: the gun's aiming input, whose release throws the projectile.
    void Hove_Boomb52();
    // Throws the projectile along the previewed first segment; nothing without a valid preview.
    void HandleTouchUp_Boomb52();
    // True inside the area the bomb and the hammer may target, its bounds excluded.
    static bool InBound_ItemSupport(engine::Vector3 world);
    // Hides the projectile and lets it go; the next use makes a new one.
    void ForgetBoomb52();

    // Cancels of a chosen skill, called by the skill bar when the player withdraws it.
    void HideSkillBoomb_Hammer();
    void HideSkillBoomb52();
    void HideSkillPower();

    // The next segment of a ball from `vtStart` along `directionIn`; with IsHit_TileTeleport 1 the object
    // of `Hit` is skipped.
    ParamMovingWeapon paramMovingTarget(engine::Vector2 vtStart, engine::Vector2 directionIn,
                                        const engine::RaycastHit2D& Hit, int IsHit_TileTeleport);

    // The gun's world position.
    engine::Vector3 GunPosition() const;
    // The balls still waiting at the gun: all of them between volleys, fewer as a volley leaves.
    int NumberWeaponAtGun() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The stored callbacks above with their events.
    EventFramework::ListenerTable listeners_{
        {EventFramework::EventID::OnCollisionPlatform, &Ac_CollisionPlatform},
        {EventFramework::EventID::OnAddNumberEndTurn, &Ac_AddNumberEndTurn},
        {EventFramework::EventID::OnEndMovingMap, &Ac_EndMovingMap},
        {EventFramework::EventID::OnClickMagnet, &Ac_ClickMagnet},
        {EventFramework::EventID::OnSkillGlasses, &Ac_SkillGlasses},
        {EventFramework::EventID::OnSkillPercent, &Ac_SkillPercent},
        {EventFramework::EventID::OnSkillPower, &Ac_SkillPower},
        {EventFramework::EventID::OnSkillBoomb, &Ac_SkillBoomb},
        {EventFramework::EventID::OnSkillHammer, &Ac_SkillHammer},
        {EventFramework::EventID::OnSkillStop, &Ac_SkillStop},
        {EventFramework::EventID::OnSkillBoomb52, &Ac_SkillBoomb52}};
    engine::Routine MovingWeapons();
    engine::Routine PlayGameAfterEndShooter(bool isCheckMagnet);
    engine::Routine MovingWeapon1st(engine::Ref<Weapon> weapon, engine::Vector3 vtTarget);
    engine::Routine Weapon_Moving_Play(engine::Ref<Weapon> weaponSelect, int index);
    engine::Routine DelayStatePlay(PlayerState thePlayerState);
    // A state change still waiting out its delay is dropped: a cancel must not be overtaken by it.
    void StopDelayedState();
    void PlayShooter();
    // The aiming input shared by the volley and the projectile; `release` is called when the finger lifts.
    void AimInput(void (Player::*release)());
    // A UI element lies under the touch or the pointer.
    bool IsInputOverUI() const;
    // A press on a control or outside the area: the skill is abandoned and aiming returns.
    bool WithdrawSkill(engine::Vector2 point);
    // The marker goes and the button's glow with it; the stock is unchanged.
    void AbandonSkill();
    void OnSkillBoomb(const EventFramework::EventParam& param);
    void OnSkillHammer(const EventFramework::EventParam& param);
    void Aim(engine::Vector2 screen);
    void OnCollisionPlatform(const EventFramework::EventParam& param);
    Weapon* TakeWeapon(engine::Vector3 position);

    engine::RoutineHandle delayedState_;
    engine::RoutineHandle volley_;  // the launches of the volley under way
};

}  // namespace tarrow
