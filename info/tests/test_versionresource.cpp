// Version resources of PE files built here (PE32 and PE32+, string tables chosen by the
// translation), of the corpus programs, and of damaged copies.
#include "info/versionresource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/casename.h"
#include "tests/corpusfiles.h"

namespace {

// Builds small PE images in memory and checks the strings ReadVersionResource finds in them. The
// builders nest: number and text helpers write little-endian bytes, Block makes one node of the
// version tree, String, Table and VersionInfo stack such nodes, and PeFile puts the tree into a
// resource section behind minimal headers. VersionOfBytes then opens the image as a memory file.
// Intact images must give exact strings, damaged ones empty strings or at least a normal return,
// and the corpus tests repeat this with real programs.
std::string U16(uint32_t v)
{
    // Low byte first, and bits above the 16th are dropped: 0x411 gives 11 04.
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}

std::string U32(uint32_t v)
{
    return U16(v & 0xFFFF) + U16(v >> 16);
}

std::string Utf16(std::u16string_view s)
{
    // No terminating zero is added; callers that need one append U16(0).
    std::string out;
    for (const char16_t c : s)
        out += U16(c);
    return out;
}

void PadTo4(std::string& s)
{
    // Rounds the size up to a multiple of 4, so 30 becomes 32 and 32 stays. The size counts from
    // the start of the string, which matches the position in the file only because each block
    // itself starts on a 4-byte boundary.
    s.resize((s.size() + 3) & ~size_t{3}, '\0');
}

// A VS_VERSIONINFO node: header, key, value, then its children, each aligned to 4 bytes.
std::string Block(std::u16string_view key, const std::string& value, uint16_t type, uint16_t valueLength,
                  const std::vector<std::string>& children = {})
{
    std::string body = Utf16(key) + U16(0);
    // The length goes in as 0 first, since it is known only after the children are appended.
    std::string head = U16(0) + U16(valueLength) + U16(type);
    std::string block = head + body;
    PadTo4(block);
    block += value;
    for (const std::string& child : children) {
        // Padding goes before each child and not after the last one, so a block's length leaves
        // out the gap that follows it in its parent.
        PadTo4(block);
        block += child;
    }
    // For the Translation node: 6 bytes of header and 24 of key make 30, padded to 32, and the
    // 4-byte value gives 36. The field has 16 bits, so a block must stay below 65536 bytes.
    const std::string length = U16(static_cast<uint32_t>(block.size()));
    block.replace(0, 2, length);
    return block;
}

std::string String(std::u16string_view key, std::u16string_view value)
{
    // For text the value length counts UTF-16 units with the ending zero, not bytes: "Tool" gives
    // 5.
    return Block(key, Utf16(value) + U16(0), 1, static_cast<uint16_t>(value.size() + 1));
}

std::string Table(std::u16string_view name, const std::vector<std::string>& strings)
{
    return Block(name, "", 1, 0, strings);
}

std::string VersionInfo(const std::vector<std::string>& tables, const std::string& translation)
{
    // The translation is the raw value, language then code page in 2 bytes each. An empty one
    // leaves VarFileInfo out, so the reader has no table named for it.
    std::vector<std::string> children = {Block(u"StringFileInfo", "", 1, 0, tables)};
    if (!translation.empty())
        children.push_back(Block(u"VarFileInfo", "", 1, 0, {Block(u"Translation", translation, 0, 4)}));
    // 4 bytes and 48 zero bytes make the 52 announced below; for this binary value the length is
    // in bytes.
    const std::string fixed = U32(0xFEEF04BD) + std::string(48, '\0');
    return Block(u"VS_VERSION_INFO", fixed, 0, 52, children);
}

// A PE file with one resource section: type 16 → name 1 → language 0x411 → the data.
std::string PeFile(const std::string& versionInfo, bool pe32Plus, uint32_t languageTarget = 0x48)
{
    constexpr uint32_t kSectionRva = 0x1000;
    constexpr uint32_t kSectionAt = 0x200;
    std::string rsrc;
    // Each directory is a 16-byte header and one 8-byte entry, 0x18 in all, so the three levels
    // start at 0, 0x18 and 0x30. The high bit in an entry's target marks another directory; the
    // language entry lacks it and points at the data entry at 0x48.
    rsrc += U32(0) + U32(0) + U32(0) + U16(0) + U16(1) + U32(16) + U32(0x80000018);
    rsrc += U32(0) + U32(0) + U32(0) + U16(0) + U16(1) + U32(1) + U32(0x80000030);
    rsrc += U32(0) + U32(0) + U32(0) + U16(0) + U16(1) + U32(0x411) + U32(languageTarget);
    // The data entry holds an address in the loaded image, not an offset in the section, hence the
    // added section address. Its 16 bytes end at 0x58, where the version tree starts.
    rsrc += U32(kSectionRva + 0x58) + U32(static_cast<uint32_t>(versionInfo.size())) + U32(0) + U32(0);
    rsrc += std::string(0x58 - rsrc.size(), '\0') + versionInfo;

    // The directory count sits at a different offset in the two header forms. The resource
    // directory is the third 8-byte entry after it, so it lies 4 + 16 bytes past the count.
    const uint32_t countAt = pe32Plus ? 108 : 92;
    std::string optional(countAt + 4 + 16 * 8, '\0');
    optional.replace(0, 2, U16(pe32Plus ? 0x20B : 0x10B));
    optional.replace(countAt, 4, U32(16));
    optional.replace(countAt + 4 + 16, 8, U32(kSectionRva) + U32(static_cast<uint32_t>(rsrc.size())));

    // 2 + 0x3A bytes put the header offset at 0x3C, and its value 64 points right behind itself.
    std::string pe = "MZ" + std::string(0x3A, '\0') + U32(64);
    pe += std::string("PE\0\0", 4) + U16(pe32Plus ? 0x8664 : 0x14C) + U16(1) + U32(0) + U32(0) + U32(0);
    pe += U16(static_cast<uint32_t>(optional.size())) + U16(0x2102) + optional;
    const uint32_t rsrcSize = static_cast<uint32_t>(rsrc.size());
    pe += std::string(".rsrc\0\0\0", 8) + U32(rsrcSize) + U32(kSectionRva) + U32(rsrcSize) + U32(kSectionAt);
    pe += std::string(16, '\0');
    // The headers take at most 64 + 24 + 240 + 40 = 368 bytes, so this only pads up to the
    // section's file offset and cuts nothing.
    pe.resize(kSectionAt, '\0');
    return pe + rsrc;
}

tagVERSIONRESOURCE VersionOfBytes(const std::string& bytes)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    return ReadVersionResource(file);
}

// Has no ProductVersion, so the version expected from this table is its FileVersion.
const std::string kEnglish = Table(u"040904b0", {String(u"FileVersion", u"1, 2, 0, 0"),
                                                  String(u"FileDescription", u"Tool"),
                                                  String(u"LegalCopyright", u"(C) Someone")});
// Holds both versions with different values, which shows that ProductVersion is preferred.
const std::string kJapanese = Table(u"041104B0", {String(u"ProductVersion", u"Ver 1. 2"),
                                                   String(u"FileVersion", u"9.9"),
                                                   String(u"FileDescription", u"図面ツール"),
                                                   String(u"LegalCopyright", u"著作権 ２０２４")});

struct tagPECASE {
    const char* name;
    std::string versionInfo;
    const char* version;
    const char* description;
    const char* copyright;
};

// Uses kEnglish and kJapanese, so it must stay below them: globals in one file are initialised in
// the order they are defined. In translation_without_its_table no table matches the named
// language, and the strings stay empty instead of coming from the first table.
const tagPECASE kPeCases[] = {
    {"first_table_without_translation", VersionInfo({kEnglish, kJapanese}, ""), "1, 2, 0, 0", "Tool",
     "(C) Someone"},
    {"translation_names_the_table", VersionInfo({kEnglish, kJapanese}, U16(0x411) + U16(0x4B0)), "Ver 1. 2",
     "図面ツール", "著作権 ２０２４"},
    {"translation_without_its_table", VersionInfo({kEnglish}, U16(0x407) + U16(0x4E4)), "", "", ""},
    {"missing_strings_are_empty", VersionInfo({Table(u"040904b0", {String(u"ProductVersion", u"3")})}, ""), "3",
     "", ""},
    {"empty_value", VersionInfo({Table(u"040904b0", {Block(u"FileDescription", "", 1, 0)})}, ""), "", "", ""},
    {"no_string_file_info", Block(u"VS_VERSION_INFO", std::string(52, '\0'), 0, 52), "", "", ""},
    {"wrong_root_key", Block(u"VS_VERSION_INFX", "", 0, 0, {Block(u"StringFileInfo", "", 1, 0, {kEnglish})}), "",
     "", ""},
};

class VersionResource : public ::testing::TestWithParam<tagPECASE> {};

TEST_P(VersionResource, Pe32AndPe32PlusGiveTheStrings)
{
    for (const bool pe32Plus : {false, true}) {
        const tagVERSIONRESOURCE r = VersionOfBytes(PeFile(GetParam().versionInfo, pe32Plus));
        EXPECT_EQ(r.version, GetParam().version) << pe32Plus;
        EXPECT_EQ(r.description, GetParam().description) << pe32Plus;
        EXPECT_EQ(r.copyright, GetParam().copyright) << pe32Plus;
    }
}

INSTANTIATE_TEST_SUITE_P(Pe, VersionResource, ::testing::ValuesIn(kPeCases), FCaseName());

TEST(VersionResource, BadTreesAreRefused)
{
    const std::string info = VersionInfo({kEnglish}, "");
    // Shows that the undamaged image can be read, so the empty results below come from the damage.
    ASSERT_EQ(VersionOfBytes(PeFile(info, false)).version, "1, 2, 0, 0");
    // A language entry that is a directory again (a fourth level), here pointing at the top.
    EXPECT_EQ(VersionOfBytes(PeFile(info, false, 0x80000000)).version, "");
    // More top-level entries than the section holds.
    std::string crowded = PeFile(info, true);
    // Offset 14 of the top directory is its count of numbered entries; both bytes set to FF claim
    // 65535 of them.
    crowded[0x200 + 14] = '\xFF';
    crowded[0x200 + 15] = '\xFF';
    EXPECT_EQ(VersionOfBytes(crowded).version, "");
    // A data entry larger than the section.
    std::string oversized = PeFile(info, false);
    // The data entry lies at 0x48 in the section and its size field 4 bytes further on.
    oversized.replace(0x200 + 0x48 + 4, 4, U32(0x7FFFFFFF));
    EXPECT_EQ(VersionOfBytes(oversized).version, "");
    EXPECT_EQ(VersionOfBytes("MZ").version, "");
    EXPECT_EQ(VersionOfBytes("").version, "");
}

TEST(VersionResource, EveryCutOfAFileEndsCleanly)
{
    const std::string pe = PeFile(VersionInfo({kEnglish, kJapanese}, U16(0x411) + U16(0x4B0)), true);
    for (size_t n = 0; n < pe.size(); ++n) {
        const tagVERSIONRESOURCE r = VersionOfBytes(pe.substr(0, n));
        // A cut may lose the version but must not give half a string, nor the English table's
        // version in place of the one the translation names.
        EXPECT_TRUE(r.version.empty() || r.version == "Ver 1. 2") << n;
    }
}

TEST(VersionResource, MissingFileAndNonPeFileGiveNothing)
{
    EXPECT_EQ(ReadVersionResource("/nonexistent/zum/none.exe").version, "");
    // No skip here: without corpus files the loop is empty and the check above still counts.
    const auto pdfs = CorpusFiles("other", {".pdf"});
    for (const auto& path : pdfs)
        EXPECT_EQ(ReadVersionResource(path.string()).description, "") << path;
}

// As exiftool reports them (it trims the single space of the .NET library's copyright).
struct tagCORPUSPE {
    const char* file;
    const char* version;
    const char* description;
    const char* copyright;
};

const tagCORPUSPE kCorpusPe[] = {
    {"pe_EmfHelper.dll", "1.0.0+6f03ecb555833a0d6bb24d1fc166462c7ae360c1", "EmfHelper", " "},
    {"pe_JWW_SMPL.EXE", "6, 0, 0, 0", "Jw_win 外部変形　　【三斜面積計算】",
     "Copyright (C) 2007 Jiro Shimizu & Yoshifumi Tanaka"},
    {"pe_JwwHelper_x64.dll", "1.0.0.1", "JwwHelper", "Copyright(C) 2022 Jinki-Keikaku"},
};

TEST(VersionResource, CorpusProgramsGiveVersionDescriptionAndCopyright)
{
    const auto files = CorpusFiles("other", {".exe", ".dll"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    for (const tagCORPUSPE& row : kCorpusPe) {
        const tagVERSIONRESOURCE r = ReadVersionResource((CorpusDir() / "other" / row.file).string());
        EXPECT_EQ(r.version, row.version) << row.file;
        EXPECT_EQ(r.description, row.description) << row.file;
        EXPECT_EQ(r.copyright, row.copyright) << row.file;
    }
}

TEST(VersionResource, DamagedCorpusCopiesNeverCrash)
{
    const auto files = CorpusFiles("other", {".exe", ".dll"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        // The step is odd, so the cuts also land off the 2-byte and 4-byte boundaries of the
        // format.
        for (size_t cut = 0; cut < bytes.size(); cut += 1531)
            VersionOfBytes(bytes.substr(0, cut));
        // Bytes are changed in the headers and around the version resource, where they matter.
        const size_t info = bytes.find(Utf16(u"VS_VERSION_INFO"));
        ASSERT_NE(info, std::string::npos) << path;
        // Each window is a start and a length. The second begins 512 bytes before the key, or at 0
        // when the key lies nearer to the start than that.
        const size_t windows[2][2] = {{0, 1024}, {info > 512 ? info - 512 : 0, 1536}};
        // A fixed seed gives the same damage on every run, so a failure can be repeated.
        uint32_t seed = 2024;
        for (int round = 0; round < 400; ++round) {
            std::string mutated = bytes;
            for (int k = 0; k < 4; ++k) {
                seed = seed * 1103515245 + 12345;
                // The top bit picks the window, and other bits of the same number give the offset
                // and the new byte.
                const auto& window = windows[seed >> 31];
                const size_t at = window[0] + (seed >> 8) % window[1];
                // The second window can reach past the end of a short file.
                if (at < mutated.size())
                    mutated[at] = static_cast<char>(seed >> 3);
            }
            VersionOfBytes(mutated);
        }
    }
}

}  // namespace
