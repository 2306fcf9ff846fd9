// The gun/ball set table: one ParamPlay per set with its balls, read from assets/Data/DataPlay.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/ParamPlay.h"

namespace tarrow {

struct DataPlay {
    std::vector<ParamPlay> listParamPlay;  // indexed by LevelController::indexPlay

    // The table in `file`; empty, with one logged line naming the file, when it cannot be read or two of
    // its balls would share one purchase key.
    static DataPlay Load(const std::filesystem::path& file);
    // The first purchase key two balls of `sets` would share, with the two balls; empty when none is.
    static std::string SharedWeaponBlockKey(const std::vector<ParamPlay>& sets);
};

}  // namespace tarrow
