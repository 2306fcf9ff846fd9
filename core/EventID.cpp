/*
 * Gives the name of an event for log lines from a table indexed by the id's numeric value.
 */
#include "core/EventID.h"

#include <iterator>

namespace EventFramework {
namespace {

// The position is the only link to an id, so the order must follow EventID. The assertion below
// checks the count alone: two swapped names would still compile.
constexpr const char* kNames[] = {
    "OnPlayGame",
    "OnGetBackGround",
    "OnAddCoin",
    "OnShowOtherApp",
    "OnCollisionPlatform",
    "OnAddNumberEndTurn",
    "OnEndTurn",
    "OnEndMovingMap",
    "OnAddScore",
    "OnAddRescue",
    "OnAddWeapon",
    "OnShooterFor5Minutes",
    "OnStartShooter",
    "OnAddRescueMax",
    "OnBreakTile",
    "OnClickMagnet",
    "OnSkillGlasses",
    "OnSkillBoomb",
    "OnSkillHammer",
    "OnSkillStop",
    "OnSkillBoomb52",
    "OnSkillPercent",
    "OnSkillPower",
    "OnMovingMap_Up",
    "OnShowImagePause",
    "OnHideImagePause",
    "OnSubtractNumberItemSupport",
    "OnHideAuraButtonSkill",
    "OnShowImageSettingMap",
    "OnHideImageSettingMap",
    "OnCharacterAnmIdle",
    "OnGameOver",
    "OnComplete",
};
static_assert(std::size(kNames) == kEventCount, "one name per event");

}  // namespace

const char* EventName(EventID id) {
    auto index = static_cast<std::size_t>(id);
    // An id outside the table, even one cast from a negative number, gives an index past the end
    // and so "?".
    return index < std::size(kNames) ? kNames[index] : "?";
}

}  // namespace EventFramework
