// The texts the drawing search shows of a result: its row in the result list and the rows of
// the information list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "browse/filesearch.h"

struct tagRESULTROW {
    std::string name;      // "名前": the file name with its extension
    std::string modified;  // "更新日時": "%Y/%m/%d %H:%M:%S" in local time
    std::string location;  // "保存場所": the folder with its trailing "/"
};

tagRESULTROW BuildResultRow(const tagFINDRESULT& result);
// (item, content): the name (with " /" and the version except for JWC files), the location,
// the time, the two memos, then each matching drawing text.
std::vector<std::pair<std::string, std::string>> BuildResultInfoRows(const tagFINDRESULT& result);
