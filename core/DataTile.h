// The tile table: one ParamTile per tile kind, read from assets/Data/DataTile.json.
#pragma once

#include "core/ParamTile.h"

#include <filesystem>
#include <vector>

namespace tarrow {

struct DataTile {
    std::vector<ParamTile> listParamTile;  // indexed by tile kind

    // The table in `file`; empty, with one logged line naming the file, when it cannot be read.
    static DataTile Load(const std::filesystem::path& file);
};

}  // namespace tarrow
