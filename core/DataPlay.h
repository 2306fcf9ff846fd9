// The gun/ball set table: one ParamPlay per set with its balls, read from assets/Data/DataPlay.json.
#pragma once

#include "core/ParamPlay.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarrow {

struct DataPlay {
    std::vector<ParamPlay> listParamPlay;  // indexed by LevelController::indexPlay

    // The skill bar's buttons: a set brings at most this many skills.
    static constexpr std::size_t kSkillButtons = 3;

    // The table in `file`; empty when any record cannot be read, with one line naming the file, the
    // record and the field in `error` (logged when `error` is null).
    // Two balls that would share one purchase key make the table unusable too.
    static DataPlay Load(const std::filesystem::path& file, std::string* error = nullptr);
    // The first purchase key two balls of `sets` would share, with the two balls; empty when none is.
    static std::string SharedWeaponBlockKey(const std::vector<ParamPlay>& sets);
};

}  // namespace tarrow
