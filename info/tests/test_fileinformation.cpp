// GetFileInformation over files made in a temporary folder (one per probe and edge) and over
// every file of the corpus.
#include "info/fileinformation.h"

#include <gtest/gtest.h>

#include "base/tests/nonregularfiles.h"
#include "base/textcodec.h"

#include "info/tests/tempfolder.h"
#include "tests/casename.h"
#include "tests/corpusfiles.h"

namespace {

// Checks the version and the two info texts that GetFileInformation takes from a file. Small
// builders assemble the start of JWW, JWS, JWC and DXF files, and kInfoCases pairs such bytes with
// a file name and the expected texts. The parameterized test writes each case to a temporary
// folder and reads it back; the name matters as much as the bytes, since the extension decides how
// they are read. Separate tests cover the kinds by extension, paths that cannot be read as files,
// and the corpus.
std::string U32LE(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
}

// A JWW file up to its memo: signature, version and the memo as a byte-counted string.
std::string JwwBytes(uint32_t version, const std::string& memo)
{
    std::string s = "JwwData.";
    s += U32LE(version);
    // One byte holds the length, so a memo for this builder must stay short. It counts bytes: 図面
    // in code page 932 counts 4.
    s += static_cast<char>(memo.size());
    s += memo;
    return s;
}

std::string JwsBytes(uint32_t version)
{
    std::string s = "JwsData.";
    // Fills up to offset 200, where the version is expected.
    s.resize(200, '.');
    return s + U32LE(version);
}

std::string JwcBytes(const std::string& info1, const std::string& info2)
{
    std::string s = "jw_cad(c)data";
    s.resize(200, '\0');
    // Overwrites in place, so the size stays 200. The two fields start at 40 and 72, which leaves
    // 32 bytes for the first; the case jwcFull uses all of them without a closing zero, and the
    // text must still end there.
    s.replace(40, info1.size(), info1);
    s.replace(72, info2.size(), info2);
    return s;
}

// Each pair is two lines, the group code and then its value.
std::string DxfPairs(const std::vector<std::pair<int, std::string>>& pairs)
{
    std::string s;
    for (const auto& [code, value] : pairs)
        s += "  " + std::to_string(code) + "\r\n" + value + "\r\n";
    return s;
}

struct tabINFOCASE {
    const char* name;
    const char* fileName;
    // A string rather than a literal, so that a row can hold zero bytes by giving the length.
    std::string bytes;
    // For JWW and JWS the stored number is shown divided by 100 with two decimals: 351 gives
    // "3.51". For DXF it is the text directly after $ACADVER; another group in between, as in
    // dxfAcadverWithoutText, gives an empty version.
    std::string version;
    // For text files info1 and info2 are the first two lines that are not blank, without the
    // blanks around them; a full-width space counts as blank. A JWW memo is split at its first
    // line break only, so "A\r\nB\r\nC" gives "A" and "B\r\nC".
    std::string info1;
    std::string info2;
};

class FileInformation : public ::testing::TestWithParam<tabINFOCASE> {};

TEST_P(FileInformation, Texts)
{
    const tabINFOCASE& c = GetParam();
    const CInfoTestFolder folder;
    const std::string path = folder.Write(c.fileName, c.bytes);
    // The list names the extensions to be read as text. The empty entry stands for files without
    // an extension, which includes a file called just ".jww".
    const tagFILEINFORMATION info = GetFileInformation(path, {"txt", "jwk", ""});
    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.info1, c.info1);
    EXPECT_EQ(info.info2, c.info2);
}

// This text and kLateAcadver must stay above kInfoCases: objects in one source file are
// initialized in the order of their definition, and the table copies from both.
const std::string kSjisMemo = "\x90\x7D\x96\xCA";  // 図面
// $ACADVER comes only after eleven other pairs here. The case dxfLate expects no version from it,
// but still the comment of the first pair.
const std::string kLateAcadver = DxfPairs({{999, "made"}, {0, "SECTION"}, {2, "HEADER"}, {9, "$A"}, {70, "1"},
                                           {9, "$B"}, {70, "1"}, {9, "$C"}, {70, "1"}, {9, "$D"}, {70, "1"},
                                           {9, "$ACADVER"}, {1, "AC1015"}});

// The cut cases show how much survives. memoCut ends after one of two memo bytes and keeps the
// version but no memo; jwwShort ends inside the version and gives nothing. In the text cases the
// encoding is settled for the whole file: textEucToldLater needs its second line before the first
// can be read correctly.
const tabINFOCASE kInfoCases[] = {
    {"memo2", "a.jww", JwwBytes(600, "A\r\nB"), "6.00", "A", "B"},
    {"memoLead", "a.jww", JwwBytes(600, "\r\nB"), "6.00", "", "B"},
    {"memo1", "a.jww", JwwBytes(351, "A B"), "3.51", "A B", ""},
    {"memoSplit", "a.jww", JwwBytes(600, "A\r\nB\r\nC"), "6.00", "A", "B\r\nC"},
    {"memoSjis", "a.jww", JwwBytes(700, kSjisMemo), "7.00", "\xE5\x9B\xB3\xE9\x9D\xA2", ""},
    {"memoCut", "a.jww", JwwBytes(700, "AB").substr(0, 14), "7.00", "", ""},
    {"jwwShort", "a.jww", "JwwData.\x01", "", "", ""},
    {"jws", "a.jws", JwsBytes(420), "4.20", "", ""},
    {"jwsUpper", "A.JWS", JwsBytes(600), "6.00", "", ""},
    {"jwc", "a.jwc", JwcBytes("Title", "Note"), "", "Title", "Note"},
    {"jwcFull", "a.jwc", JwcBytes(std::string(32, 'x'), ""), "", std::string(32, 'x'), ""},
    {"jwcShort", "a.jwc", JwcBytes("Title", "Note").substr(0, 199), "", "", ""},
    {"jwcOther", "a.jwc", std::string(200, 'x'), "", "", ""},
    {"dxfBinary", "a.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\0\0", "B", "", ""},
    {"dxfEarly", "a.dxf", DxfPairs({{999, "dxfrw"}, {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}}),
     "AC1015", "dxfrw", ""},
    {"dxfLate", "a.dxf", kLateAcadver, "", "made", ""},
    {"dxfLf", "a.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n", "AC1009", "", ""},
    {"dxfCut", "a.dxf", "0\nSECTION\n1", "", "", ""},
    {"dxfLastSavedBy", "a.dxf", DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1032"},
                                          {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}, {9, "$LASTSAVEDBY"}, {1, "rurban"}}),
     "AC1032", "", ""},
    {"dxfOnlyOtherText", "a.dxf", DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$LASTSAVEDBY"}, {1, "rurban"}}),
     "", "", ""},
    {"dxfNoHeaderVariable", "a.dxf", DxfPairs({{1, "AC1015"}, {0, "SECTION"}}), "", "", ""},
    {"dxfAcadverPadded", "a.dxf", DxfPairs({{9, " $ACADVER "}, {1, "AC1018  "}}), "AC1018", "", ""},
    {"dxfAcadverWithoutText", "a.dxf", DxfPairs({{9, "$ACADVER"}, {70, "1"}, {1, "AC1015"}}), "", "", ""},
    {"dwg", "a.dwg", "AC1015\0\0\0\0", "AC1015", "", ""},
    {"dwgOld", "a.dwg", "AC1.40xyz", "AC1.40", "", ""},
    {"dwgShort", "a.dwg", "AC10\n1", "", "", ""},
    {"dwgOther", "a.dwg", "XX1015", "", "", ""},
    {"text", "a.txt", "  first\r\n\r\nsecond\r\nthird\r\n", "", "first", "second"},
    {"textBlank", "a.txt", "\xE3\x80\x80\t \n\t second\nthird\n", "", "second", "third"},
    {"textSjis", "a.txt", "\x81\x40" + kSjisMemo + "\n", "", "\xE5\x9B\xB3\xE9\x9D\xA2", ""},
    {"textUtf8", "a.txt", "\xE5\x9B\xB3\n\xE9\x9D\xA2\n", "", "\xE5\x9B\xB3", "\xE9\x9D\xA2"},
    {"textEuc", "a.txt", "\xA4\xA2\xA4\xA4\n2\n", "", "あい", "2"},
    {"textEucLater", "a.txt", "one\n\xA4\xA2\xA4\xA4\n", "", "one", "あい"},
    {"textEucToldLater", "a.txt", "\xB4\xC1\n\xA4\xA2\n", "", "漢", "あ"},
    {"textEucBlank", "a.txt", "\xA1\xA1\xA4\xA2\n", "", "あ", ""},  // a full-width space first
    {"textJis", "a.txt", "\x1b$B?^LL\x1b(B\n", "", "図面", ""},
    {"textUtf8Mark", "a.txt", "\xEF\xBB\xBF図\n面\n", "", "図", "面"},
    {"textUtf16Le", "a.txt", std::string("\xFF\xFE\xF3\x56\r\0\n\0 \0x\0", 12), "", "図", "x"},
    {"textUtf16Be", "a.txt", std::string("\xFE\xFF\x56\xF3\0\n", 6), "", "図", ""},
    {"textUtf16LeUnmarked", "a.txt", std::string("a\0\n\0b\0", 6), "", "a", "b"},
    {"notText", "a.csv", "one\ntwo\n", "", "", ""},
    {"jwkText", "a.jwk", "one\ntwo\n", "", "one", "two"},
    {"dotJww", ".jww", "one\ntwo\n", "", "one", "two"},
    {"office", "a.doc", "one\ntwo\n", "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileInformation, ::testing::ValuesIn(kInfoCases), FCaseName());

TEST(FileInformationKinds, ByExtension)
{
    struct tabROW {
        const char* path;
        int list;
        int dialog;
    };
    // The list and the dialog differ for jwk only. Unknown extensions and names without one share
    // the number 24, and an extension must match as a whole: tiff is known, tiff2 and tiffx are
    // not.
    const tabROW rows[] = {
        {"/d/a.jww", 0, 0},  {"/d/a.JWS", 1, 1},   {"/d/a.jwk", 24, 3}, {"/d/.jww", 24, 24},
        {"/d.x/a", 24, 24},  {"/d/a.tar.dxf", 4, 4}, {"/d/a.jpeg", 11, 11}, {"/d/a.", 24, 24},
        {"/d/a.p21", 8, 8},  {"/d/a.dll", 23, 23}, {"/d/a.tif", 13, 13}, {"/d/a.tiff", 13, 13},
        {"/d/A.TIFF", 13, 13}, {"/d/a.tiff2", 24, 24}, {"/d/a.tiffx", 24, 24},
    };
    for (const tabROW& row : rows) {
        // Lower-cases the extension, which is why A.TIFF and a.tiff get the same kind.
        const std::string extension = GetFileExtension(row.path);
        EXPECT_EQ(GetInformationKind(extension, false), row.list) << row.path;
        EXPECT_EQ(GetInformationKind(extension, true), row.dialog) << row.path;
    }
}

TEST(FileExtension, IsTheFileNamesLastDotLowerCased)
{
    // Only the part after the last slash counts, and a dot at its very start does not begin an
    // extension. So ".jww" has none, while "..jww" has one because its last dot is the second
    // character.
    const struct {
        const char* path;
        const char* ext;
    } kRows[] = {
        {"/a/b/PLAN.JWW", "jww"},   {"plan.Jpeg", "jpeg"},     {"/a/archive.tar.gz", "gz"},
        {"/a/README", ""},          {"/a/.jww", ""},           {".jww", ""},
        {"/a/b.jww/notes", ""},     {"/a/plan.", ""},          {"/a/..jww", "jww"},
        {"/a/図面.JWS", "jws"},     {"", ""},                  {"/a/b/", ""},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(GetFileExtension(row.path), row.ext) << row.path;
}

TEST(FileInformationKinds, JwkIsEmptyInTheListUnlessText)
{
    const CInfoTestFolder folder;
    const std::string path = folder.Write("s.jwk", "jw_cad(c)sym....\r\nline\r\n");
    // In the list a jwk file has no reading of its own and is shown only when its extension is
    // among the text ones.
    EXPECT_EQ(GetFileInformation(path, {"txt"}).info1, "");
    EXPECT_EQ(GetFileInformation(path, {"jwk"}).info1, "jw_cad(c)sym....");
}

TEST(FileInformationKinds, MissingFileIsEmpty)
{
    for (const char* name : {"a.jww", "a.dxf", "a.sfc", "a.txt", "a.bmp", "a.jpg", "a.pdf", "a.exe"}) {
        const tagFILEINFORMATION info = GetFileInformation(std::string("/nonexistent/") + name, {"txt"});
        // The joined text is empty only if all three are.
        EXPECT_EQ(info.version + info.info1 + info.info2, "") << name;
    }
}

// A pipe, a socket or a device named like any probed kind gives empty texts at once.
TEST(FileInformationKinds, WhatIsNotARegularFileIsEmptyWithoutWaiting)
{
    for (const char* extension : {"jww", "jwc", "dxf", "dwg", "sfc", "p21", "bmp", "jpg", "tif", "tiff", "png",
                                  "doc", "xls", "pdf", "exe", "txt"}) {
        const CNonRegularFiles nonRegular(extension);
        for (const tagNONREGULARFILE& row : nonRegular.Files()) {
            const std::string& path = row.path;
            for (const bool dialog : {false, true}) {
                tagFILEINFORMATION info;
                // Opening a pipe for reading normally waits for a writer, so the call runs under a
                // time limit; a probe that opens the path without checking its type would hang
                // here.
                EXPECT_TRUE(nonRegular.FinishesWithin([&] { info = GetFileInformation(path, {"txt", ""}, dialog); }))
                    << row.kind << " ." << extension;
                EXPECT_EQ(info.version + info.info1 + info.info2, "") << row.kind << " ." << extension;
            }
        }
    }
}

// Every TIFF of the corpus, named .tif or .tiff, shows its picture size.
TEST(FileInformationCorpus, EveryTiffGivesItsSize)
{
    const std::vector<std::filesystem::path> files = CorpusFiles("tiff", {".tif", ".tiff"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "tiff");
    int fourLetter = 0;
    for (const std::filesystem::path& path : files) {
        // Counts the files with the longer extension, so the check after the loop proves that both
        // spellings were really tried.
        fourLetter += GetFileExtension(path.string()) == "tiff";
        for (const bool dialog : {false, true})
            EXPECT_NE(GetFileInformation(path.string(), {}, dialog).info1.find(" x "), std::string::npos) << path;
    }
    EXPECT_GT(fourLetter, 0);
}

TEST(FileInformationCorpus, EveryFileGivesTexts)
{
    std::vector<std::filesystem::path> files;
    // With an error code a missing corpus folder gives an empty walk instead of an exception, and
    // the test is then skipped.
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusDir(), ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    ZUM_SKIP_WITHOUT_CORPUS(files, "");
    for (const std::filesystem::path& path : files) {
        const tagFILEINFORMATION info = GetFileInformation(path.string(), {"txt", "tsv", "md"});
        // Whatever encoding a file uses, its texts must arrive as valid UTF-8.
        for (const std::string* text : {&info.version, &info.info1, &info.info2})
            EXPECT_TRUE(IsValidUtf8(*text)) << path;
    }
}

struct tabSPOTCHECK {
    const char* file;
    const char* version;
    const char* info1;
};

TEST(FileInformationCorpus, SpotChecks)
{
    const std::vector<std::filesystem::path> files = CorpusFiles("jww", {".jww"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    // The files come from several corpus folders, while the skip above looks at the jww one only.
    const tabSPOTCHECK checks[] = {
        {"jww/ezjww_Test1.jww", "6.00", "日影図　ＴＥＳＴ用データ"},
        {"dxf/ezdxf_cc_dxflib.dxf", "AC1009", "dxflib 3.17.0.0"},
        {"dxf/ldwg_example_2018.dxf", "AC1032", ""},
        {"dxf/ezdxf_bin_dxf_r14.dxf", "B", ""},
        {"dwg/fess_autocad_2000.dwg", "AC1015", ""},
        {"sxf/D0LS004Z.P21", "3.10$$3.0", "BIGVAN"},
    };
    for (const tabSPOTCHECK& check : checks) {
        const tagFILEINFORMATION info = GetFileInformation((CorpusDir() / check.file).string(), {});
        EXPECT_EQ(info.version, check.version) << check.file;
        EXPECT_EQ(info.info1, check.info1) << check.file;
    }
    // The second line of the same memo whose first line is checked in the table.
    EXPECT_EQ(GetFileInformation((CorpusDir() / "jww/ezjww_Test1.jww").string(), {}).info2, "（陸屋根）");
}

}  // namespace
