// CSV export of a folder's file list: the chosen columns of every file that passes the kind
// filter, for one folder, a folder tree into one file, or one file per folder of the tree.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct tabCSVCOLUMN {
    int number;
    const char* listText;  // the options dialog's list
    const char* title;     // the title line
};

constexpr tabCSVCOLUMN kCsvColumnTable[] = {
    {1, "[1] 連番", "連番"},
    {2, "[2] ﾊﾟｽ名", "パス名"},
    {3, "[3] ﾌｧｲﾙ名", "ファイル名"},
    {4, "[4] 拡張子", "拡張子"},
    {5, "[5] ﾌｧｲﾙ名+拡張子", "ファイル名"},
    {6, "[6] ﾊﾟｽ名+ﾌｧｲﾙ名", "フルパス名"},
    {7, "[7] ﾊﾟｽ名+ﾌｧｲﾙ名+拡張子", "フルパス名"},
    {8, "[8] ｻｲｽﾞ", "サイズ"},
    {9, "[9] 日付", "日付"},
    {10, "[10] 時刻", "時刻"},
    {11, "[11] 属性", "属性"},
    {12, "[12] ﾊﾞｰｼﾞｮﾝ", "バージョン"},
    {13, "[13] 情報1", "情報1"},
    {14, "[14] 情報2", "情報2"},
};
constexpr int kCsvFirstInfoColumn = 12;  // columns from here on need the file's information

enum class ECsvFilter {
    AllFiles,      // every file
    SingleKind,    // files of one extension
    DrawingKinds,  // files whose extension is one of a set
};

struct tagCSVFILTER {
    ECsvFilter mode = ECsvFilter::AllFiles;
    std::vector<std::string> extensions;  // lower case, without the dot; one for SingleKind
};

inline constexpr const char* kDefaultCsvName = "Zumira.csv";

constexpr int kCsvSubNone = 0;     // the folder only, into the output file
constexpr int kCsvSubInto = 1;     // the folder and its sub-folders, into the output file
constexpr int kCsvSubPerFolder = 2;  // every folder of the tree into its own file

struct tagCSVOPTIONS {
    std::vector<int> columns;  // numbers 1 to 14 in output order; others are ignored
    bool title = true;
    bool year4 = false;
    int sub = kCsvSubNone;
    std::string name = kDefaultCsvName;  // the file name of mode 2
    bool utf8 = false;                // UTF-8 with a byte-order mark instead of code page 932
    tagCSVFILTER filter;
    std::vector<std::string> textExtensions;  // for the information columns
};

struct tagCSVRESULT {
    bool ok = true;             // false when an output file could not be written
    std::string error;          // the last write failure: path and reason
    size_t lines = 0;           // file lines written (title lines not counted)
    size_t files = 0;           // output files written
    size_t unconvertible = 0;   // characters written as "?" in code page 932
};

class CCsvExport {
public:
    explicit CCsvExport(tagCSVOPTIONS options);

    // Modes 0 and 1 write outputPath; mode 2 ignores it and writes the file "name" in every folder
    // of the tree that has matching files, or nothing with ok false when "name" is not a plain file
    // name. Each file is written whole or not at all. The path columns hold absolute paths.
    tagCSVRESULT Export(const std::string& folder, const std::string& outputPath);

    // The lines of the folder's files (sorted by name) appended to output (UTF-8); without an
    // output, into a file of its own in that folder (mode 2).
    void WriteFolderCsv(const std::string& folder, std::string* output);
    // WriteFolderCsv for every sub-folder, depth first, skipping names that begin with "." and
    // links to folders.
    void WriteSubfolderCsv(const std::string& folder, std::string* output);

    std::string BuildTitleLine() const;  // with its line end

private:
    bool IsTaken(const std::string& name) const;
    bool BuildLine(const std::string& folder, const std::string& name, std::string& line);
    void WriteOutput(const std::string& path, const std::string& text);

    tagCSVOPTIONS m_options;
    bool m_bNeedsInfo = false;
    int m_nRunning = 1;
    tagCSVRESULT m_result;
};

// A name that stays in the folder it is joined to: not empty, no "/", not "." or "..".
bool IsPlainFileName(std::string_view name);

// A value as written between double quotes, with each quote inside it doubled.
std::string QuoteCsvValue(const std::string& value);
