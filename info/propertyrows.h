// The item and content rows of a drawing's property dialog: file-system facts, the values the
// reader stored in the document, and the probes of the file's kind.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "info/fileinformation.h"

// What the caller takes from the loaded document.
struct tagPROPERTYVALUES {
    std::string path;
    int kind = kInfoKindOther;  // by the dialog's table
    std::string version;
    std::string versionSuffix;
    std::string title;
    std::string comment;
    std::string originator;  // DXF and SXF
    double scale = 1;
    int32_t paperCode = 4;  // -1 for a free size
    uint32_t formatVersion = 0;
};

class CDrawStore;

// The values of path from the document its reader filled: its kind by the dialog's table and the
// store's header values.
tagPROPERTYVALUES MakePropertyValues(const std::string& path, const CDrawStore& store);

struct tagPROPERTYROW {
    std::string item;
    std::string content;
};

// "A4", "2Ａ", "∞" for a negative code; empty for a code without a name.
std::string GetPaperSizeName(int32_t code);
// "1:100" from 100, "X2" from 0.5; empty for a scale that is not a positive number.
std::string FormatScaleText(double scale);
// The first DWG version name that begins with version ("AC1015 (2000/2000i/2002)"), else version.
std::string GetDwgVersionName(const std::string& version);
// "%Y/%m/%d %H:%M:%S" in local time.
std::string FormatPropertyTime(std::time_t time);

// "保存場所", "サイズ", "作成日時", "更新日時" and the rows of the kind. The creation time is the
// birth time where the file system keeps one, else the time of the last status change.
std::vector<tagPROPERTYROW> BuildPropertyRows(const tagPROPERTYVALUES& values);
