// Builds the property rows of a drawing from its file status, its document values and probes.
#include "propertyrows.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <cstdio>

#include "info/exif.h"
#include "info/pdfversion.h"
#include "info/sizetext.h"
#include "model/drawstore.h"
#include "info/summaryinformation.h"
#include "info/versionresource.h"

namespace {

struct tabPAPERNAME {
    int32_t code;
    const char* name;
};

// Looked up by the code field, not by position: the codes jump from 13 to 20, so indexing the
// table with a code would give wrong names. Codes 27 and 28 share one name.
constexpr tabPAPERNAME kPaperNames[] = {
    {0, "A0"},    {1, "A1"},    {2, "A2"},    {3, "A3"},    {4, "A4"},    {5, "A0R"},   {6, "A1R"},
    {7, "A2R"},   {8, "A3R"},   {9, "A4R"},   {10, "B4"},   {11, "B4R"},  {12, "B5"},   {13, "B5R"},
    {20, "2Ａ"},  {21, "3Ａ"},  {22, "4Ａ"},  {23, "5Ａ"},  {24, "10m"},  {25, "50m"},  {26, "100m"},
    {27, "ﾊｶﾞｷ"}, {28, "ﾊｶﾞｷ"},
};

// The order matters, because GetDwgVersionName returns the first entry that begins with the given
// text: a short prefix such as "AC10" fits all of them and gives the AC1021 entry.
constexpr const char* kDwgVersionNames[] = {
    "AC1021 (2007/2008/2009)", "AC1018 (2004/2005/2006)", "AC1015 (2000/2000i/2002)", "AC1014 (R14/LT97/LT98)",
    "AC1012 (R13/LT95)",       "AC1009 (R12/GX-5/LT2)",   "AC1006 (GX-Ⅲ)",            "AC1003 (EX-Ⅱ)",
};

// JWW format versions whose header carries the paper and the scale.
constexpr uint32_t kJwwPaperVersions[] = {230, 300, 351, 420, 600, 700};

// When bValid is false the other fields are still zero and say nothing about the file.
struct tagFILETIMES {
    bool bValid = false;
    uint64_t size = 0;
    std::time_t created = 0;
    std::time_t modified = 0;
};

tagFILETIMES ReadFileTimes(const std::string& path)
{
    tagFILETIMES times;
    struct statx status {};
    // With flags 0 a symbolic link is followed, so size and times are those of its target. The
    // mask is only a request; stx_mask tells afterwards which fields were filled.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME, &status) != 0)
        return times;
    times.bValid = true;
    times.size = status.stx_size;
    times.modified = status.stx_mtime.tv_sec;
    times.created = (status.stx_mask & STATX_BTIME) ? status.stx_btime.tv_sec : status.stx_ctime.tv_sec;
    return times;
}

// Absolute, so that a file named relative to the current folder still says where it lives.
std::string FolderOf(const std::string& relative)
{
    std::error_code ec;
    // The error_code overload reports failure instead of throwing; the path is then used as it was
    // given. lexically_normal works on the text alone, so "/a/b/../c/x.jww" gives the folder
    // "/a/c" without looking at links on the disk.
    const std::filesystem::path absolute = std::filesystem::absolute(relative, ec);
    const std::string path = ec ? relative : absolute.lexically_normal().string();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void AddRow(std::vector<tagPROPERTYROW>& rows, const char* item, std::string content)
{
    rows.push_back({item, std::move(content)});
}

// For image kinds the title holds the picture size, so "640x480" becomes "640 x 480" here. An
// empty title gives no size row.
void AddImageRows(const tagPROPERTYVALUES& values, std::vector<tagPROPERTYROW>& rows)
{
    if (!values.title.empty()) {
        std::string size;
        for (char c : values.title) {
            if (c == 'x')
                size += " x ";
            else
                size += c;
        }
        AddRow(rows, "画像サイズ", std::move(size));
    }
    if (values.kind != kInfoKindJpg && values.kind != kInfoKindJpeg)
        return;
    std::vector<std::string> items;
    std::vector<std::string> contents;
    ReadExif(values.path, items, contents, EExifMode::Dialog);
    // Names and contents are parallel lists; the shorter one sets the end, so neither is read past
    // its last element.
    for (size_t i = 0; i < items.size() && i < contents.size(); ++i)
        rows.push_back({items[i], contents[i]});
}

// Only when the storage opens; a missing property gives an empty content.
void AddOfficeRows(const std::string& path, std::vector<tagPROPERTYROW>& rows)
{
    const std::optional<tagSUMMARYINFORMATION> summary = ReadSummaryInformation(path);
    if (!summary)
        return;
    AddRow(rows, "タイトル", summary->title);
    AddRow(rows, "表題", summary->subject);
    AddRow(rows, "作成者", summary->author);
    AddRow(rows, "キーワード", summary->keywords);
    AddRow(rows, "コメント", summary->comments);
}

void AddExecutableRows(const std::string& path, std::vector<tagPROPERTYROW>& rows)
{
    tagVERSIONRESOURCE resource = ReadVersionResource(path);
    if (resource.version.empty())
        return;
    std::string version;
    // Spaces are dropped, so "1, 0, 0, 1" is shown as "1,0,0,1".
    for (char c : resource.version)
        if (c != ' ')
            version += c;
    AddRow(rows, "バージョン", std::move(version));
    AddRow(rows, "説明", std::move(resource.description));
    AddRow(rows, "著作権", std::move(resource.copyright));
}

bool HasJwwPaper(uint32_t formatVersion)
{
    for (uint32_t v : kJwwPaperVersions)
        if (v == formatVersion)
            return true;
    return false;
}

// The same field serves different rows by kind: title is a memo for JWW and JWC but the heading
// for DXF, and originator is the application for DXF but the author for SFC and P21. A change to
// what a reader stores has to be checked against each case here.
void AddKindRows(const tagPROPERTYVALUES& v, std::vector<tagPROPERTYROW>& rows)
{
    switch (v.kind) {
    case kInfoKindJww:
        AddRow(rows, "バージョン", v.version);
        // Other format versions leave both rows out, since the paper and scale held in the values
        // do not come from such a header.
        if (HasJwwPaper(v.formatVersion)) {
            AddRow(rows, "用紙", GetPaperSizeName(v.paperCode));
            AddRow(rows, "尺度", FormatScaleText(v.scale));
        }
        AddRow(rows, "メモ1", v.title);
        AddRow(rows, "メモ2", v.comment);
        break;
    case kInfoKindJws: AddRow(rows, "バージョン", v.version); break;
    case kInfoKindJwc:
        AddRow(rows, "用紙", GetPaperSizeName(v.paperCode));
        AddRow(rows, "尺度", FormatScaleText(v.scale));
        AddRow(rows, "メモ1", v.title);
        AddRow(rows, "メモ2", v.comment);
        break;
    case kInfoKindJwk: AddRow(rows, "尺度", FormatScaleText(v.scale)); break;
    // The braces confine the local string; without them the later case labels would jump past its
    // initialisation, which does not compile.
    case kInfoKindDxf: {
        std::string version = v.version;
        // The space goes in only after a version, so a suffix on its own does not start with a
        // blank.
        if (!version.empty())
            version += ' ';
        version += v.versionSuffix;
        AddRow(rows, "バージョン", std::move(version));
        AddRow(rows, "表題", v.title);
        AddRow(rows, "Application", v.originator);
        break;
    }
    case kInfoKindDwg: AddRow(rows, "バージョン", GetDwgVersionName(v.version)); break;
    case kInfoKindSfc:
    case kInfoKindP21:
        AddRow(rows, "バージョン", v.version);
        AddRow(rows, "用紙", GetPaperSizeName(v.paperCode));
        AddRow(rows, "作成者", v.originator);
        AddRow(rows, "Application", v.comment);
        break;
    case kInfoKindBmp:
    case kInfoKindJpg:
    case kInfoKindJpeg:
    case kInfoKindGif:
    case kInfoKindTif:
    case kInfoKindPng: AddImageRows(v, rows); break;
    // Read from the file at this moment, not from the values the document supplied.
    case kInfoKindPdf: AddRow(rows, "バージョン", ReadPdfVersion(v.path)); break;
    case kInfoKindExe:
    case kInfoKindDll: AddExecutableRows(v.path, rows); break;
    case kInfoKindDoc:
    case kInfoKindXls:
    case kInfoKindPpt: AddOfficeRows(v.path, rows); break;
    default: break;
    }
}

}  // namespace

std::string GetPaperSizeName(int32_t code)
{
    if (code < 0)
        return "∞";
    for (const tabPAPERNAME& row : kPaperNames)
        if (row.code == code)
            return row.name;
    return {};
}

std::string FormatScaleText(double scale)
{
    // Keeps NaN, infinity, zero and negative scales away from the division and the formatting
    // below.
    if (!std::isfinite(scale) || scale <= 0)
        return {};
    char text[64];
    // Exactly 1 takes this branch and gives "1:1". Below 1 the reciprocal is shown, rounded to a
    // whole number: 0.3 gives 3.33 and so "X3".
    if (scale >= 1)
        std::snprintf(text, sizeof text, "1:%.0f", scale);
    else
        std::snprintf(text, sizeof text, "X%.0f", 1 / scale);
    return text;
}

std::string GetDwgVersionName(const std::string& version)
{
    // An empty text is a prefix of every name, so without this check an unknown version would be
    // reported as the first table entry.
    if (version.empty())
        return version;
    for (const char* name : kDwgVersionNames)
        if (std::string_view(name).starts_with(version))
            return name;
    return version;
}

std::string FormatPropertyTime(std::time_t time)
{
    std::tm local {};
    // localtime_r fills the caller's own struct, not a buffer shared between threads, and returns
    // null when the year cannot be represented.
    if (localtime_r(&time, &local) == nullptr)
        return {};
    char text[64];
    // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // buffer is used only after a nonzero result.
    return std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local) ? text : "";
}

std::vector<tagPROPERTYROW> BuildPropertyRows(const tagPROPERTYVALUES& values)
{
    std::vector<tagPROPERTYROW> rows;
    AddRow(rows, "保存場所", FolderOf(values.path));
    const tagFILETIMES times = ReadFileTimes(values.path);
    // An empty file is treated like one whose status cannot be read: the three rows below stay,
    // with blank contents, so the rows of the kind keep their positions.
    const bool known = times.bValid && times.size > 0;
    // 1234567 bytes are shown as "1,234,567 Bytes".
    AddRow(rows, "サイズ", known ? GroupThousands(std::to_string(times.size)) + " Bytes" : "");
    AddRow(rows, "作成日時", known ? FormatPropertyTime(times.created) : "");
    AddRow(rows, "更新日時", known ? FormatPropertyTime(times.modified) : "");
    AddKindRows(values, rows);
    return rows;
}

tagPROPERTYVALUES MakePropertyValues(const std::string& path, const CDrawStore& store)
{
    tagPROPERTYVALUES values;
    values.path = path;
    // The kind comes from the extension alone, and it later selects the case in AddKindRows.
    values.kind = GetInformationKind(GetFileExtension(path), true);
    values.version = store.m_strVersion;
    values.versionSuffix = store.m_strVersionSuffix;
    values.title = store.m_strTitle;
    values.comment = store.m_strComment;
    values.originator = store.m_strOriginator;
    values.scale = store.m_dScale;
    values.paperCode = store.m_nPaperCode;
    values.formatVersion = store.m_nFormatVersion;
    return values;
}
