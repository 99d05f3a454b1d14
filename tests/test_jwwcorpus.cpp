// Every JWW drawing and JWS symbol of the corpus loads, with records, readable texts and the
// header values a user sees.
#include <gtest/gtest.h>

#include "base/filea.h"
#include "base/textcodec.h"
#include "readers/jww/jwwreader.h"
#include "tests/corpusfiles.h"
#include "tests/storecheck.h"

namespace {

// The tests read corpus files through ReadJww into a new store for each file and then check what
// the store holds. One sweeps all files for sound records, one compares known Japanese strings,
// and one picks out the symbol files by their content. Each skips when the corpus folder has no
// files to offer, and a load that fails ends the test at that file.
std::vector<std::filesystem::path> JwwFiles()
{
    return CorpusFiles("jww", {".jww", ".jws"});
}

// A file that cannot be opened gets its own status, so a failure tells a path problem from a
// parsing one. The notes are optional and may be null.
ELoadStatus LoadPath(const std::filesystem::path& path, CDrawStore& store, tagLOADNOTES* notes = nullptr)
{
    CFileA file;
    if (!file.Open(path.string()))
        return ELoadStatus::OpenFailed;
    return ReadJww(file, store, notes);
}

TEST(JwwCorpus, EveryFileLoadsWithConsistentRecords)
{
    const auto files = JwwFiles();
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        CDrawStore store;
        tagLOADNOTES notes;
        ASSERT_EQ(LoadPath(path, store, &notes), ELoadStatus::Ok);
        EXPECT_EQ(CheckStoreConsistency(store), "");
        EXPECT_GT(store.GetRecordCount(), 0u);
        EXPECT_TRUE(store.m_strVersion == "6.00" || store.m_strVersion == "7.00" || store.m_strVersion == "4.20" ||
                    store.m_strVersion == "3.51")
            << store.m_strVersion;
        // These three bytes are U+FFFD in UTF-8, the replacement character. It is valid UTF-8, so
        // the consistency check would let it through although a character was lost in decoding.
        for (const tagDRAWTEXT& t : store.Texts())
            EXPECT_EQ(t.text.find("\xEF\xBF\xBD"), std::string::npos) << t.text;
    }
}

// What a user reads in these files, in UTF-8.
TEST(JwwCorpus, JapaneseTextsAndMemosReadRight)
{
    struct tabCASE {
        const char* file;
        const char* title;
        const char* comment;
        const char* someText;
    };
    const tabCASE kCases[] = {
        {"ezjww_Test2.jww", "日影図　ＴＥＳＴ用データ", "（切妻屋根）", "道路中心線"},
        {"ezjww_mokuzo_heimen.jww", "木造平面図", " ", "リビングルーム"},
        {"ezjww_sample_jp.jww", "事務所基準階平面図", "", "男子トイレ"},
    };
    // The list serves only to skip the test without a corpus; the files themselves are opened by
    // name below.
    const auto files = JwwFiles();
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    for (const tabCASE& c : kCases) {
        SCOPED_TRACE(c.file);
        CDrawStore store;
        ASSERT_EQ(LoadPath(CorpusDir() / "jww" / c.file, store), ELoadStatus::Ok);
        EXPECT_EQ(store.m_strTitle, c.title);
        EXPECT_EQ(store.m_strComment, c.comment);
        bool found = false;
        // A substring is enough, as the expected words may be part of a longer text.
        for (const tagDRAWTEXT& t : store.Texts())
            found = found || t.text.find(c.someText) != std::string::npos;
        EXPECT_TRUE(found) << c.someText;
    }
}

TEST(JwwCorpus, SymbolsShowEveryLayerAndKeepTheirExtents)
{
    const auto files = JwwFiles();
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    for (const auto& path : files) {
        // Symbols are recognised by their first eight bytes, whatever the extension says; a file
        // shorter than that compares unequal and is passed over.
        if (ReadWholeFile(path).compare(0, 8, "JwsData.") != 0)
            continue;
        SCOPED_TRACE(path.filename().string());
        CDrawStore store;
        ASSERT_EQ(LoadPath(path, store), ELoadStatus::Ok);
        EXPECT_GE(store.TextStyles().size(), 20u);  // ten sizes of each kind, then what texts add
        // One hidden layer is enough to fail, and the assertion then ends the whole test.
        for (uint8_t flag : store.m_layerVisible)
            ASSERT_NE(flag, 0);
        // Equal edges are allowed, so a symbol with no width, such as a single vertical line,
        // still passes.
        EXPECT_LE(store.m_rcExtents.x1, store.m_rcExtents.x2);
    }
}

}  // namespace
