// Office summary information: real documents' titles and subjects, files that are not
// structured storage, damaged copies.
#include "info/summaryinformation.h"

#include <gtest/gtest.h>

#include <string>

#include "info/fileinformation.h"
#include "info/tests/tempfolder.h"
#include "tests/corpusfiles.h"

namespace {

TEST(SummaryInformation, CorpusDocumentsGiveTheirProperties)
{
    const auto files = CorpusFiles("other", {".doc", ".xls", ".ppt"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    // Only these files have known texts. The other documents found are merely required to open, in
    // the loop at the end.
    const struct {
        const char* file;
        const char* title;
        const char* subject;
    } rows[] = {
        {"ole_fess_test.xls", "タイトル", ""},  // code page 932 properties
        {"ole_fess_test.ppt", "タイトル", ""},
        {"ole_textract_raw_text.xls", "worksheet functions.xlsx", "Excel 2007 Bible"},
        {"ole_textract_standardized_text.ppt", "the quick brown fox", ""},
    };
    for (const auto& row : rows) {
        const std::string path = (CorpusDir() / "other" / row.file).string();
        const auto summary = ReadSummaryInformation(path);
        // Must stop the test, as reading through an empty optional is undefined behaviour.
        ASSERT_TRUE(summary.has_value()) << row.file;
        EXPECT_EQ(summary->title, row.title) << row.file;
        EXPECT_EQ(summary->subject, row.subject) << row.file;
        // The general file information must pass on the same texts, the title as info1 and the
        // subject as info2.
        const tagFILEINFORMATION info = GetFileInformation(path, {});
        EXPECT_EQ(info.info1, row.title) << row.file;
        EXPECT_EQ(info.info2, row.subject) << row.file;
    }
    // Every document of the corpus opens as a storage.
    for (const auto& path : files)
        EXPECT_TRUE(ReadSummaryInformation(path.string()).has_value()) << path.filename();
}

// A file that is no storage, an empty one and a missing one all give an empty optional, which
// differs from a document with blank properties.
TEST(SummaryInformation, OtherFilesGiveNothing)
{
    const CInfoTestFolder folder;
    EXPECT_FALSE(ReadSummaryInformation(folder.Write("a.doc", "not a storage file")).has_value());
    EXPECT_FALSE(ReadSummaryInformation(folder.Write("empty.xls", "")).has_value());
    EXPECT_FALSE(ReadSummaryInformation("/nonexistent/a.ppt").has_value());
    // GetFileInformation has no such distinction here: the file that is no storage just shows a
    // blank info1.
    EXPECT_EQ(GetFileInformation(folder.Write("b.doc", "plain"), {}).info1, "");
}

// The results are not looked at; the test passes by reaching its end for each document.
TEST(SummaryInformation, DamagedCopiesNeverCrash)
{
    const auto files = CorpusFiles("other", {".doc", ".xls", ".ppt"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "other");
    const CInfoTestFolder folder;
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        // The first 512 bytes are the header of a structured storage file, so the shortest copy
        // holds the header and none of the sectors it points to. The longest lacks a single byte.
        for (const size_t cut : {size_t{512}, size_t{4096}, bytes.size() / 2, bytes.size() - 1}) {
            // A cut at or past the end would give the whole file again. For an empty file, size()
            // - 1 wraps to the largest value and is skipped here too.
            if (cut >= bytes.size())
                continue;
            const std::string copy = folder.Write("cut.doc", bytes.substr(0, cut));
            ReadSummaryInformation(copy);
        }
        std::string mutated = bytes;
        // Starting at 512 leaves the header whole, so the reader gets past the signature and meets
        // the damage further in. Every 97th byte is changed, and as 0x5A is not zero, the
        // exclusive or alters each byte it touches.
        for (size_t i = 512; i < mutated.size(); i += 97)
            mutated[i] = static_cast<char>(mutated[i] ^ 0x5A);
        ReadSummaryInformation(folder.Write("mutated.doc", mutated));
    }
}

}  // namespace
