/*
 * Checks how archive names, archiver command lines and archiver listings are translated, without
 * starting an archiver. Fixed names go in and the exact program, arguments and environment are
 * compared; fixed listing texts go in and the member names are compared in order. The ZIP and LZH
 * cases stand side by side because the two archivers need different arguments and print different
 * listings.
 */
#include <gtest/gtest.h>

#include "tools/archivecommand.h"

using FArgs = std::vector<std::string>;

TEST(ArchiveCommand, TypesByName)
{
    EXPECT_EQ(ArchiveTypeOfName("a.ZIP"), EArchiveType::Zip);
    EXPECT_EQ(ArchiveTypeOfName("/d/a.lzh"), EArchiveType::Lzh);
    // Only the last extension decides, and a name without a "." has none, even if it reads "zip".
    EXPECT_EQ(ArchiveTypeOfName("a.zip.jww"), EArchiveType::None);
    EXPECT_EQ(ArchiveTypeOfName("zip"), EArchiveType::None);
    EXPECT_EQ(ChosenArchiveType("a.Zip"), EArchiveType::Zip);
    // An extension that is neither archive type still gives a type here: Lzh.
    EXPECT_EQ(ChosenArchiveType("a.arc"), EArchiveType::Lzh);
}

// Every name reaches the archiver as one argument of its own, never as an option, a wildcard or
// a list file.
TEST(ArchiveCommand, AddCommandLines)
{
    const FArgs members{"a b.jww", "it's \"q\".jww", "-rf", "@list", "*.jww", "図面.jww"};
    const tagPROCESSCALL zip = BuildAddCommand(EArchiveType::Zip, "/d/x.zip", members);
    EXPECT_EQ(zip.program, "7z");
    // "--" ends the options, so "-rf" stays a name; -spd turns wildcard matching off for "*.jww";
    // "./" keeps "@list" from being read as a list file.
    EXPECT_EQ(zip.args, (FArgs{"u", "-tzip", "-mcu=on", "-spd", "-y", "-bd", "/d/x.zip", "--", "a b.jww",
                               "it's \"q\".jww", "-rf", "./@list", "*.jww", "図面.jww"}));
    EXPECT_TRUE(zip.env.empty());
    const tagPROCESSCALL lzh = BuildAddCommand(EArchiveType::Lzh, "/d/x.lzh", members);
    EXPECT_EQ(lzh.program, "jlha");
    // The LZH call passes the names unchanged, without "--" or "./".
    EXPECT_EQ(lzh.args, (FArgs{"u", "/d/x.lzh", "a b.jww", "it's \"q\".jww", "-rf", "@list", "*.jww", "図面.jww"}));
    ASSERT_EQ(lzh.env.size(), 1u);
    EXPECT_EQ(lzh.env[0].second, "-Dlha.encoding=MS932");
}

TEST(ArchiveCommand, ParsesSevenZipListings)
{
    // The first Path is the archive itself and stands above the dashed line, so it must not be
    // listed. The "\r" after one name has to go, while the folder in "sub/b" stays.
    const char* output = "7-Zip [64] 26.02\n\nListing archive: /d/x.zip\n\n--\nPath = /d/x.zip\nType = zip\n\n"
                         "----------\nPath = -a.txt\nSize = 2\n\nPath = 図面 1.jww\r\nSize = 3\n\nPath = sub/b\n";
    EXPECT_EQ(ParseArchiveListing(EArchiveType::Zip, output), (FArgs{"-a.txt", "図面 1.jww", "sub/b"}));
    EXPECT_TRUE(ParseArchiveListing(EArchiveType::Zip, "Path = /d/x.zip\n").empty());
}

TEST(ArchiveCommand, ParsesLhaListings)
{
    // The rows vary where a parser could slip: owner given or missing, a year or a time in the
    // stamp, blanks in names. The total below the second rule is no member.
    const char* output =
        " PERMSSN    UID  GID      SIZE  RATIO     STAMP           NAME\n"
        "---------- ----------- ------- ------ ------------ --------------------\n"
        "[generic]                    2 100.0% Dec 18  2026 -a.txt\n"
        "[generic]              31457280   0.0% Dec  8 20:54 big file.bin\n"
        "-rw-r--r--  1000/1000       3  66.7% Jan 01  2020 図面 1.jww\n"
        "---------- ----------- ------- ------ ------------ --------------------\n"
        " Total         3 files       4 100.0% Dec 18 20:54\n";
    EXPECT_EQ(ParseArchiveListing(EArchiveType::Lzh, output), (FArgs{"-a.txt", "big file.bin", "図面 1.jww"}));
    EXPECT_TRUE(ParseArchiveListing(EArchiveType::Lzh, "LHa: Fatal error: Unknown header\n").empty());
}
