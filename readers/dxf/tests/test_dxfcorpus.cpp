// Every DXF file of the corpus, text and binary, loads; for files whose ENTITIES section holds
// only lines, circles, arcs and texts the records match a count of the file's own entities.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "readers/dxf/tests/dxftextfile.h"
#include "tests/corpusfiles.h"

namespace {

// The group 0 names of the ENTITIES section of a text DXF file, counted.
std::map<std::string, size_t> CountEntities(const std::string& bytes)
{
    // Lines are split here without the reader's own code, so the counts are an independent check.
    // Both LF and CRLF endings work, and a last line without an ending is kept.
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    std::map<std::string, size_t> counts;
    bool inEntities = false;
    // Lines go in pairs, code then value; an odd line at the end is ignored. atoi skips the blanks
    // that may pad a code.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        // lines[i - 1] is the value of the group before, so only a name directly after 0/SECTION
        // opens or closes the counting. Entities inside BLOCKS are therefore not counted.
        if (code == 2 && i >= 2 && lines[i - 1] == "SECTION")
            inEntities = lines[i + 1] == "ENTITIES";
        else if (code == 0 && lines[i + 1] == "ENDSEC")
            inEntities = false;
        else if (code == 0 && inEntities)
            ++counts[lines[i + 1]];
    }
    return counts;
}

// Each file must load, or fail with BadSignature if it holds no "SECTION" anywhere. The plain byte
// search also works for binary files, since their strings are stored as readable text.
TEST(DxfCorpus, EveryFileLoads)
{
    const auto files = CorpusFiles("dxf", {".dxf"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "dxf");
    size_t binaries = 0;
    for (const auto& path : files) {
        const std::string bytes = ReadWholeFile(path);
        tagDXFREAD read;
        ReadDxfBytes(read, bytes);
        // A drawing of the format before sections (R1.4) is not read: it shows the file's icon.
        const bool sections = bytes.find("SECTION") != std::string::npos;
        EXPECT_EQ(read.status, sections ? ELoadStatus::Ok : ELoadStatus::BadSignature) << path.filename();
        if (!sections)
            continue;
        // rfind with position 0 can match only at the start, so this tests for a prefix without
        // searching the whole file.
        EXPECT_EQ(read.result.bBinary, bytes.rfind("AutoCAD Binary DXF", 0) == 0) << path.filename();
        EXPECT_EQ(read.store.m_nPaletteCount, 256) << path.filename();
        binaries += read.result.bBinary;
    }
    // The total is fixed, so adding or removing a binary drawing in the corpus means changing it.
    EXPECT_EQ(binaries, 4u);
}

// Exact counts work only for files without blocks in use or paper space entities: CountEntities
// counts an INSERT as one entity of another kind and does not look at group 67, while the reader
// leaves paper space out.
TEST(DxfCorpus, SimpleFilesHoldTheirEntities)
{
    const char* const names[] = {
        "ezdxf_AC1003_LINE_Example.dxf",      "ezdxf_R12_with_trash_beyond_EOF.dxf", "ezdxf_edgeminer_4_world.dxf",
        "fess_autocad_2018_ACADVER_AC18.dxf", "ezdxf_empty_handles.dxf",
    };
    // This list serves only to skip the test when there is no corpus. With a corpus present, a
    // missing named file is a failure.
    const auto files = CorpusFiles("dxf", {".dxf"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "dxf");
    for (const char* name : names) {
        const std::string bytes = ReadWholeFile(CorpusDir() / "dxf" / name);
        ASSERT_FALSE(bytes.empty()) << name;
        std::map<std::string, size_t> counts = CountEntities(bytes);
        const size_t lines = counts["LINE"];
        // Circles are stored as arc records, so the two kinds are added up.
        const size_t arcs = counts["ARC"] + counts["CIRCLE"];
        const size_t texts = counts["TEXT"];
        size_t all = 0;
        for (const auto& [entity, count] : counts)
            all += count;
        // The sum over all names catches a file that holds anything else, such as a POLYLINE with
        // its VERTEX groups, before the comparisons below could mislead.
        ASSERT_EQ(all, lines + arcs + texts) << name << " holds other entities";
        ASSERT_GT(lines + arcs + texts, 0u) << name;
        tagDXFREAD read;
        ReadDxfBytes(read, bytes);
        ASSERT_EQ(read.status, ELoadStatus::Ok) << name;
        EXPECT_EQ(read.store.Lines().size(), lines) << name;
        EXPECT_EQ(read.store.Arcs().size(), arcs) << name;
        EXPECT_EQ(read.store.Texts().size(), texts) << name;
        EXPECT_EQ(read.store.Polys().size(), 0u) << name;
    }
}

// The same drawing written as text and as binary gives the same records.
TEST(DxfCorpus, BinaryMatchesItsTextTwin)
{
    const std::filesystem::path dir = CorpusDir() / "dxf";
    const std::string text = ReadWholeFile(dir / "ldwg_example_2000.dxf");
    const std::string binary = ReadWholeFile(dir / "ldwg_example_2000_binary.dxf");
    // The two files are named directly, so the test checks for them itself and skips if either is
    // missing or empty.
    if (text.empty() || binary.empty())
        GTEST_SKIP() << "no corpus files in " << dir.string();
    tagDXFREAD fromText;
    ReadDxfBytes(fromText, text);
    tagDXFREAD fromBinary;
    ReadDxfBytes(fromBinary, binary);
    ASSERT_EQ(fromText.status, ELoadStatus::Ok);
    ASSERT_EQ(fromBinary.status, ELoadStatus::Ok);
    EXPECT_TRUE(fromBinary.result.bBinary);
    // Without this, two empty stores would pass as equal.
    EXPECT_GT(fromText.store.GetRecordCount(), 0u);
    // Only the numbers of records are compared, not their coordinates or colours.
    EXPECT_EQ(fromBinary.store.Lines().size(), fromText.store.Lines().size());
    EXPECT_EQ(fromBinary.store.Arcs().size(), fromText.store.Arcs().size());
    EXPECT_EQ(fromBinary.store.Texts().size(), fromText.store.Texts().size());
    EXPECT_EQ(fromBinary.store.Polys().size(), fromText.store.Polys().size());
    EXPECT_EQ(fromBinary.store.m_strVersion, fromText.store.m_strVersion);
    EXPECT_EQ(fromBinary.result.bPaperSkipped, fromText.result.bPaperSkipped);
}

}  // namespace
