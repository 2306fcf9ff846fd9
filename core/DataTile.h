// The tile table: one ParamTile per tile kind, read from assets/Data/DataTile.json.
#pragma once

#include "core/ParamTile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarrow {

struct DataTile {
    std::vector<ParamTile> listParamTile;  // indexed by tile kind

    // The table in `file`; empty when any record cannot be read, with one line naming the file, the
    // record and the field in `error` (logged when `error` is null).
    static DataTile Load(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace tarrow
