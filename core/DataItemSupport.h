// The skill table: one ParamItemSupport per skill index, read from assets/Data/DataItemSupport.json.
#pragma once

#include "core/ParamItemSupport.h"

#include <filesystem>
#include <vector>

namespace tarrow {

struct DataItemSupport {
    std::vector<ParamItemSupport> listItemSupport;  // indexed by skill index

    // The table in `file`; empty, with one logged line naming the file, when it cannot be read.
    static DataItemSupport Load(const std::filesystem::path& file);
};

}  // namespace tarrow
