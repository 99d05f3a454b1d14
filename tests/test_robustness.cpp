// Damaged copies of real files, truncated at many lengths or with bytes changed at random,
// either load or fail cleanly; a load that succeeds leaves a consistent store.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/filea.h"
#include "readers/dxf/dxfreader.h"
#include "readers/jww/jwwreader.h"
#include "tests/corpusfiles.h"
#include "tests/storecheck.h"

namespace {

void ExpectCleanLoad(const std::string& bytes, const std::string& what)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    CDrawStore store;
    const ELoadStatus status = ReadJww(file, store, nullptr);
    if (status == ELoadStatus::Ok) {
        EXPECT_FALSE(file.m_bLoadFailed) << what;
        EXPECT_EQ(CheckStoreConsistency(store), "") << what;
    } else {
        EXPECT_TRUE(file.m_bLoadFailed) << what;
        EXPECT_EQ(store.GetRecordCount(), 0u) << what;
    }
}

TEST(JwwRobustness, TruncatedFilesFailCleanly)
{
    const auto files = CorpusFiles("jww", {".jww", ".jws"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        // Where the whole file's object lists end; some files carry bytes after them.
        CFileA whole;
        whole.OpenMemory(bytes.data(), bytes.size());
        CDrawStore full;
        ASSERT_EQ(ReadJww(whole, full, nullptr), ELoadStatus::Ok) << path.filename();
        const uint64_t end = whole.GetPosition();

        // Densely through the header, then spread over the whole file, and around the end.
        std::vector<size_t> lengths;
        for (size_t n = 0; n < std::min<size_t>(bytes.size(), 400); n += 7)
            lengths.push_back(n);
        for (int k = 1; k < 64; ++k)
            lengths.push_back(bytes.size() * k / 64);
        lengths.push_back(end - 1);
        lengths.push_back(end);
        for (size_t n : lengths) {
            const std::string cut = bytes.substr(0, n);
            CFileA file;
            file.OpenMemory(cut.data(), cut.size());
            CDrawStore store;
            const ELoadStatus status = ReadJww(file, store, nullptr);
            if (n < end) {
                EXPECT_NE(status, ELoadStatus::Ok) << path.filename() << " cut at " << n;
                EXPECT_EQ(store.GetRecordCount(), 0u);
            } else {
                EXPECT_EQ(status, ELoadStatus::Ok) << path.filename() << " cut at " << n;
                EXPECT_EQ(store.GetRecordCount(), full.GetRecordCount());
            }
        }
    }
}

TEST(JwwRobustness, MutatedFilesLoadOrFailCleanly)
{
    const auto files = CorpusFiles("jww", {".jww", ".jws"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "jww");
    std::mt19937 random(20261218);
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        for (int round = 0; round < 40; ++round) {
            std::string mutated = bytes;
            const int changes = 1 + round % 8;
            for (int k = 0; k < changes; ++k) {
                // Half of the changes hit the first 2 KB, where the header and first objects lie.
                const size_t span = (k % 2 == 0) ? std::min<size_t>(mutated.size(), 2048) : mutated.size();
                mutated[random() % span] = static_cast<char>(random());
            }
            ExpectCleanLoad(mutated, path.filename().string() + " round " + std::to_string(round));
        }
    }
}

ELoadStatus ExpectCleanDxfLoad(const std::string& bytes, const std::string& what, size_t* records = nullptr)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    CDrawStore store;
    tagDXFRESULT result;
    const ELoadStatus status = ReadDxf(file, store, result, nullptr);
    if (status == ELoadStatus::Ok) {
        EXPECT_FALSE(file.m_bLoadFailed) << what;
        EXPECT_EQ(CheckStoreConsistency(store), "") << what;
    } else {
        EXPECT_TRUE(file.m_bLoadFailed) << what;
        EXPECT_EQ(store.GetRecordCount(), 0u) << what;
    }
    if (records)
        *records = store.GetRecordCount();
    return status;
}

// A cut DXF file ends like one without its EOF: what was read before the cut stays, so a longer
// cut never holds fewer records than a shorter one.
TEST(DxfRobustness, TruncatedFilesKeepWhatWasRead)
{
    const auto files = CorpusFiles("dxf", {".dxf"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "dxf");
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        size_t full = 0;
        const ELoadStatus fullStatus = ExpectCleanDxfLoad(bytes, path.filename().string(), &full);
        std::vector<size_t> lengths;
        for (size_t n = 0; n < std::min<size_t>(bytes.size(), 300); n += 11)
            lengths.push_back(n);
        for (int k = 1; k <= 32; ++k)
            lengths.push_back(bytes.size() * k / 32);
        std::sort(lengths.begin(), lengths.end());
        size_t previous = 0;
        for (size_t n : lengths) {
            const std::string what = path.filename().string() + " cut at " + std::to_string(n);
            size_t records = 0;
            const ELoadStatus status = ExpectCleanDxfLoad(bytes.substr(0, n), what, &records);
            if (status != ELoadStatus::Ok)
                continue;
            EXPECT_GE(records, previous) << what;
            EXPECT_LE(records, full) << what;
            previous = records;
        }
        EXPECT_EQ(previous, fullStatus == ELoadStatus::Ok ? full : 0u) << path.filename();
    }
}

TEST(DxfRobustness, MutatedFilesLoadOrFailCleanly)
{
    const auto files = CorpusFiles("dxf", {".dxf"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "dxf");
    std::mt19937 random(20261218);
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        for (int round = 0; round < 12; ++round) {
            std::string mutated = bytes;
            const int changes = 1 + round % 6;
            for (int k = 0; k < changes; ++k) {
                // Half of the changes hit the first 4 KB: the sentinel, the header and the tables.
                const size_t span = (k % 2 == 0) ? std::min<size_t>(mutated.size(), 4096) : mutated.size();
                const char replacements[] = {'\n', '0', '\0', ' ', '9'};
                mutated[random() % span] =
                    round % 2 == 0 ? static_cast<char>(random()) : replacements[random() % sizeof replacements];
            }
            ExpectCleanDxfLoad(mutated, path.filename().string() + " round " + std::to_string(round));
        }
    }
}

}  // namespace
