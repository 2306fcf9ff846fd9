// The skill table: one ParamItemSupport per skill index, read from assets/Data/DataItemSupport.json.
#pragma once

#include "core/ParamItemSupport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarrow {

struct DataItemSupport {
    std::vector<ParamItemSupport> listItemSupport;  // indexed by skill index

    // The table in `file`; empty when any record cannot be read, with one line naming the file, the
    // record and the field in `error` (logged when `error` is null).
    static DataItemSupport Load(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace tarrow
