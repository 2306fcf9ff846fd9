// The events of the game's bus, in their fixed order, and their names for logs.
#pragma once

#include <cstdint>

namespace EventFramework {

// Values are internal (never stored or sent); unused ones keep their places so the numbering holds.
enum class EventID : int32_t {
    OnPlayGame,
    OnGetBackGround,
    OnAddCoin,
    OnShowOtherApp,
    OnCollisionPlatform,
    OnAddNumberEndTurn,
    OnEndTurn,
    OnEndMovingMap,
    OnAddScore,
    OnAddRescue,
    OnAddWeapon,
    OnShooterFor5Minutes,
    OnStartShooter,
    OnAddRescueMax,
    OnBreakTile,
    OnClickMagnet,
    OnSkillGlasses,
    OnSkillBoomb,
    OnSkillHammer,
    OnSkillStop,
    OnSkillBoomb52,
    OnSkillPercent,
    OnSkillPower,
    OnMovingMap_Up,
    OnShowImagePause,
    OnHideImagePause,
    OnSubtractNumberItemSupport,
    OnHideAuraButtonSkill,
    OnShowImageSettingMap,
    OnHideImageSettingMap,
    OnCharacterAnmIdle,
    OnGameOver,
    OnComplete,
};

// How many events there are.
inline constexpr int kEventCount = static_cast<int>(EventID::OnComplete) + 1;

// The event's name as written in the code ("OnEndTurn"), for logs and the script driver's event log.
const char* EventName(EventID id);

}  // namespace EventFramework
