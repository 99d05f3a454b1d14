// The version and two information texts of a listed file, each read by a small probe from the
// leading bytes of the file; the information kind by extension chooses the probe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct tagFILEINFORMATION {
    std::string version;  // column "Ver."
    std::string info1;    // column "情報1"
    std::string info2;    // column "情報2"
};

struct tabINFOKIND {
    const char* extension;  // lower case, without the dot
    int kind;
};

constexpr int kInfoKindJww = 0;
constexpr int kInfoKindJws = 1;
constexpr int kInfoKindJwc = 2;
constexpr int kInfoKindJwk = 3;
constexpr int kInfoKindDxf = 4;
constexpr int kInfoKindDwg = 5;
constexpr int kInfoKindSfc = 7;
constexpr int kInfoKindP21 = 8;
constexpr int kInfoKindBmp = 9;
constexpr int kInfoKindJpg = 10;
constexpr int kInfoKindJpeg = 11;
constexpr int kInfoKindGif = 12;
constexpr int kInfoKindTif = 13;
constexpr int kInfoKindPng = 16;
constexpr int kInfoKindDoc = 17;
constexpr int kInfoKindXls = 18;
constexpr int kInfoKindPpt = 19;
constexpr int kInfoKindPdf = 20;
constexpr int kInfoKindExe = 22;
constexpr int kInfoKindDll = 23;
constexpr int kInfoKindOther = 24;

// The file list's table; the property dialog's adds "jwk".
constexpr tabINFOKIND kListInfoKinds[] = {
    {"sfc", kInfoKindSfc}, {"p21", kInfoKindP21}, {"dxf", kInfoKindDxf},  {"jww", kInfoKindJww},
    {"jws", kInfoKindJws}, {"jwc", kInfoKindJwc}, {"dwg", kInfoKindDwg},  {"bmp", kInfoKindBmp},
    {"jpg", kInfoKindJpg}, {"jpeg", kInfoKindJpeg}, {"gif", kInfoKindGif}, {"png", kInfoKindPng},
    {"tif", kInfoKindTif}, {"doc", kInfoKindDoc}, {"xls", kInfoKindXls},  {"ppt", kInfoKindPpt},
    {"pdf", kInfoKindPdf}, {"exe", kInfoKindExe}, {"dll", kInfoKindDll},
};
constexpr tabINFOKIND kDialogInfoKinds[] = {
    {"sfc", kInfoKindSfc}, {"p21", kInfoKindP21}, {"dxf", kInfoKindDxf},  {"jww", kInfoKindJww},
    {"jws", kInfoKindJws}, {"jwc", kInfoKindJwc}, {"dwg", kInfoKindDwg},  {"jwk", kInfoKindJwk},
    {"bmp", kInfoKindBmp}, {"jpg", kInfoKindJpg}, {"jpeg", kInfoKindJpeg}, {"gif", kInfoKindGif},
    {"png", kInfoKindPng}, {"tif", kInfoKindTif}, {"doc", kInfoKindDoc},  {"xls", kInfoKindXls},
    {"ppt", kInfoKindPpt}, {"pdf", kInfoKindPdf}, {"exe", kInfoKindExe},  {"dll", kInfoKindDll},
};

// The lower-case text after the last "." of the file name; empty without one or when the name
// starts with its only "." (".jww").
std::string GetFileExtension(std::string_view path);
// The kind of a lower-case extension by the list's or the dialog's table; kInfoKindOther when
// it is in neither.
int GetInformationKind(std::string_view extension, bool dialog);

// Never fails: what cannot be read stays empty. Files of no other kind are probed as text when
// their extension is in textExtensions (lower case, without the dot).
tagFILEINFORMATION GetFileInformation(const std::string& path, const std::vector<std::string>& textExtensions,
                                      bool dialog = false);
