// Every real JWK symbol of the corpus loads with records and readable Japanese, and survives
// truncation and random mutation.
#include <gtest/gtest.h>

#include <random>

#include "base/textcodec.h"
#include "readers/jwc/jwcreader.h"
#include "tests/corpusfiles.h"

namespace {

// Runs the whole reader over the corpus files that SetUp collects into m_vecFiles: first from disk
// as they are, then through LoadBytes on cut and altered copies held in memory. Damaged copies may
// still load; what they must not do is fail and leave records in the store.
ELoadStatus LoadBytes(const std::string& bytes, CDrawStore& store)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    return ReadJwc(file, store, nullptr);
}

class JwcCorpus : public testing::Test {
protected:
    void SetUp() override
    {
        m_vecFiles = CorpusFiles("jwc", {".jwk", ".jwc"});
        ZUM_SKIP_WITHOUT_CORPUS(m_vecFiles, "jwc");
    }
    std::vector<std::filesystem::path> m_vecFiles;
};

TEST_F(JwcCorpus, EverySymbolLoadsWithRecordsAndReadableTexts)
{
    for (const auto& path : m_vecFiles) {
        CFileA file;
        ASSERT_TRUE(file.Open(path.string())) << path;
        CDrawStore store;
        ASSERT_EQ(ReadJwc(file, store, nullptr), ELoadStatus::Ok) << path;
        EXPECT_GT(store.GetRecordCount(), 0u) << path;
        EXPECT_LE(store.m_rcExtents.x1, store.m_rcExtents.x2) << path;
        for (const tagDRAWTEXT& t : store.Texts()) {
            EXPECT_TRUE(IsValidUtf8(t.text)) << path;
            // EF BF BD is U+FFFD in UTF-8, the character that stands for bytes a decoder could not
            // convert.
            EXPECT_EQ(t.text.find("\xEF\xBF\xBD"), std::string::npos) << path << ": " << t.text;
            EXPECT_LT(t.textStyle, store.TextStyles().size()) << path;
        }
    }
}

TEST_F(JwcCorpus, TruncatedCopiesLoadOrFailWithoutRecords)
{
    for (const auto& path : m_vecFiles) {
        const std::string bytes = ReadWholeFile(path);
        // 7 has no common factor with the record sizes 22, 32, 12 and 24, so over a long run of
        // records the cuts reach each position within one.
        for (size_t n = 0; n < bytes.size(); n += 7) {
            CDrawStore store;
            const ELoadStatus status = LoadBytes(bytes.substr(0, n), store);
            if (status != ELoadStatus::Ok) {
                ASSERT_EQ(store.GetRecordCount(), 0u) << path << " cut at " << n;
            }
        }
    }
}

TEST_F(JwcCorpus, MutatedCopiesLoadOrFailWithoutRecords)
{
    // A fixed seed repeats the same copies in each run; the sequence runs on from file to file, so
    // adding a file changes the copies of those after it.
    std::mt19937 random(6);
    for (const auto& path : m_vecFiles) {
        const std::string bytes = ReadWholeFile(path);
        for (int round = 0; round < 300; ++round) {
            std::string copy = bytes;
            const int flips = 1 + static_cast<int>(random() % 8);
            // A byte may be hit twice or given its old value. The file must not be empty, as its
            // size is the divisor.
            for (int i = 0; i < flips; ++i)
                copy[random() % copy.size()] = static_cast<char>(random());
            CDrawStore store;
            const ELoadStatus status = LoadBytes(copy, store);
            if (status != ELoadStatus::Ok) {
                ASSERT_EQ(store.GetRecordCount(), 0u) << path << " round " << round;
            }
        }
    }
}

}  // namespace
