// The gun/ball set table: one ParamPlay per set with its balls, read from assets/Data/DataPlay.json.
#pragma once

#include "core/ParamPlay.h"

#include <filesystem>
#include <vector>

namespace tarrow {

struct DataPlay {
    std::vector<ParamPlay> listParamPlay;  // indexed by LevelController::indexPlay

    // The table in `file`; empty, with one logged line naming the file, when it cannot be read.
    static DataPlay Load(const std::filesystem::path& file);
};

}  // namespace tarrow
