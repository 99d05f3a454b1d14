// Damaged copies of the real SXF files, in both forms, truncated at many lengths or with bytes
// changed at random, either load or fail cleanly; a load that succeeds leaves a consistent store.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/filea.h"
#include "readers/sxf/sxfreader.h"
#include "tests/corpusfiles.h"
#include "tests/storecheck.h"

namespace {

ESxfMode ModeOf(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".p21" ? ESxfMode::P21 : ESxfMode::Sfc;
}

ELoadStatus ExpectCleanSxfLoad(const std::string& bytes, ESxfMode mode, const std::string& what,
                               size_t* records = nullptr)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    CDrawStore store;
    const ELoadStatus status = ReadSxf(file, mode, store, nullptr);
    if (status == ELoadStatus::Ok) {
        EXPECT_FALSE(file.m_bLoadFailed) << what;
        EXPECT_EQ(CheckStoreConsistency(store), "") << what;
        // The SXF reader drops sizes that are not positive, placed or not.
        EXPECT_TRUE(std::all_of(store.Arcs().begin(), store.Arcs().end(),
                                [](const tagDRAWARC& arc) { return arc.radius > 0; }))
            << what;
        EXPECT_LE(store.TextStyles().size(), 64u) << what;
    } else {
        EXPECT_TRUE(file.m_bLoadFailed) << what;
        EXPECT_EQ(store.GetRecordCount(), 0u) << what;
    }
    if (records)
        *records = store.GetRecordCount();
    return status;
}

// A cut file holds the features written before the cut, and the sheet only when the cut comes
// after it: a cut load has never more records than the whole file.
TEST(SxfRobustness, TruncatedFilesLoadOrFailCleanly)
{
    const auto files = CorpusFiles("sxf", {".sfc", ".p21"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "sxf");
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        const ESxfMode mode = ModeOf(path);
        size_t full = 0;
        ASSERT_EQ(ExpectCleanSxfLoad(bytes, mode, path.filename().string(), &full), ELoadStatus::Ok)
            << path.filename();
        std::vector<size_t> lengths;
        for (size_t n = 0; n < std::min<size_t>(bytes.size(), 600); n += 13)
            lengths.push_back(n);
        for (int k = 1; k < 48; ++k)
            lengths.push_back(bytes.size() * k / 48);
        for (size_t n : lengths) {
            const std::string what = path.filename().string() + " cut at " + std::to_string(n);
            size_t records = 0;
            ExpectCleanSxfLoad(bytes.substr(0, n), mode, what, &records);
            EXPECT_LE(records, full) << what;
        }
    }
}

TEST(SxfRobustness, MutatedFilesLoadOrFailCleanly)
{
    const auto files = CorpusFiles("sxf", {".sfc", ".p21"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "sxf");
    std::mt19937 random(20261218);
    // Bytes that change the syntax or a number: quotes, separators, brackets, markers, digits,
    // exponents and a byte no text holds.
    const char replacements[] = {'\'', '\\', ',', '(', ')', '#', '=', ';', '*', '/', '\n', '9', '-', '$',
                                 '.', 'e', ' ', '0', '\xFF'};
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        const ESxfMode mode = ModeOf(path);
        for (int round = 0; round < 16; ++round) {
            std::string mutated = bytes;
            const int changes = round % 4 == 3 ? 64 : 1 + round % 8;
            for (int k = 0; k < changes; ++k) {
                const size_t at = random() % mutated.size();
                mutated[at] =
                    round % 2 == 0 ? static_cast<char>(random()) : replacements[random() % sizeof replacements];
            }
            ExpectCleanSxfLoad(mutated, mode, path.filename().string() + " round " + std::to_string(round));
        }
    }
}

}  // namespace
