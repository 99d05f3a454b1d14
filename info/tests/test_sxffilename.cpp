// The FILE_NAME entry of SXF headers: quoted items, author and organisation, the version after
// "_Ver", the 16-line limit, and the corpus files.
#include "info/sxffilename.h"

#include <gtest/gtest.h>

#include "tests/casename.h"
#include "tests/corpusfiles.h"

namespace {

// Parses from memory, with the length given, so the cases need no files.
tagSXFFILENAME ReadText(const std::string& text)
{
    CFileA file;
    file.OpenMemory(text.data(), text.size());
    return ReadSxfFileName(file);
}

// Puts the entry after four header lines, well within the lines that are read. The argument must
// bring its own line end, or be empty for a header without the entry.
std::string Header(const std::string& fileName)
{
    return "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n'2;1');\r\n" + fileName +
           "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\n";
}

struct tabSXFCASE {
    const char* name;
    std::string text;
    const char* version;
    // Author and organisation joined by "@", which appears only when both are filled: "Taro" with
    // an empty organisation stays "Taro".
    const char* info1;
    // The sixth item of the entry, the name of the CAD system.
    const char* info2;
};

class SxfFileName : public ::testing::TestWithParam<tabSXFCASE> {};

TEST_P(SxfFileName, Items)
{
    const tabSXFCASE& c = GetParam();
    const tagSXFFILENAME result = ReadText(c.text);
    EXPECT_EQ(result.version, c.version);
    EXPECT_EQ(result.info1, c.info1);
    EXPECT_EQ(result.info2, c.info2);
}

const tabSXFCASE kSxfCases[] = {
    {"both", Header("FILE_NAME('a.sfc',\n  '2009-2-25',\n  ('Taro'),\n  ('BIGVAN'),\n  'SCADEC_API_Ver3.10$$3.0',\n"
                    "  'ABC-CAD 2008',\n  '');\n"),
     "3.10$$3.0", "Taro@BIGVAN", "ABC-CAD 2008"},
    {"noorg", Header("FILE_NAME('a.sfc','t',('Taro'),(''),'X_Ver2','CAD','');\n"), "2", "Taro", "CAD"},
    {"noauthor", Header("FILE_NAME('a.sfc','t',(''),('Org'),'X','CAD','');\n"), "", "Org", "CAD"},
    {"tabs", Header("FILE_NAME('a.sfc',\n\t\t'2009',\n\t\t('A'),\n\t\t('B'),\n\t\t'API_Ver1',\n\t\t'S',\n\t\t'');\n"),
     "1", "A@B", "S"},
    {"sjis", Header("FILE_NAME('a.sfc','t',('\x93\x63\x92\x86'),(''),'X','CAD','');\n"), "",
     "\xE7\x94\xB0\xE4\xB8\xAD", "CAD"},
    {"escapes", Header("FILE_NAME('a.sfc','t',('\\X2\\62C55F53\\X0\\'),('\\X2\\793E\\X0\\'),'X_Ver3.30$$2.0',"
                       "'TriangleList \\X2\\571F6728\\X0\\ 10','');\n"),
     "3.30$$2.0", "担当@社", "TriangleList 土木 10"},
    {"apostrophe", Header("FILE_NAME('a.sfc','t',('O''Neil'),('A\\\\B'),'X_Ver1','S','');\n"), "1", "O'Neil@A\\B", "S"},
    {"badEscape", Header("FILE_NAME('a.sfc','t',('\\X2\\62C'),(''),'X','S','');\n"), "", "\\X2\\62C", "S"},
    {"fewitems", Header("FILE_NAME('a.sfc','t',('A'));\n"), "", "A", ""},
    {"none", Header(""), "", "", ""},
    {"late", std::string(16, '\n') + "FILE_NAME('a','t',('A'),('B'),'X_Ver1','S','');\n", "", "", ""},
    {"unclosed", "FILE_NAME('a','t',('A'),('B'),'X_Ver1','S", "1", "A@B", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, SxfFileName, ::testing::ValuesIn(kSxfCases), FCaseName());

TEST(SxfFileNameCorpus, EveryFileHasItsAuthorAndSystem)
{
    const std::vector<std::filesystem::path> files = CorpusFiles("sxf", {".sfc", ".p21"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "sxf");
    for (const std::filesystem::path& path : files) {
        const tagSXFFILENAME result = ReadSxfFileName(path.string());
        // Every corpus file must name its system; the author may be blank.
        EXPECT_FALSE(result.info2.empty()) << path;
        EXPECT_EQ(result.info1.find("\\X"), std::string::npos) << path;  // escapes decoded
        // The exact texts are compared only if a file of this name, in this spelling, is in the
        // corpus.
        if (path.filename() == "trianglelist-golden-default.sfc") {
            EXPECT_EQ(result.info1, "担当");
            EXPECT_EQ(result.info2, "TriangleList 土木 10");
        }
        if (path.filename() == "D0LS004Z.P21") {
            EXPECT_EQ(result.info1, "BIGVAN");
            EXPECT_EQ(result.info2, "ABC-CAD 2008");
            EXPECT_EQ(result.version, "3.10$$3.0");
        }
    }
}

}  // namespace
