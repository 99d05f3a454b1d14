// Every real SFC file of the corpus parses; the library-written drawing has the contents its
// writer put in, and the other writer's files parse with their non-conforming quoting.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "readers/sxf/sfcparser.h"
#include "tests/corpusfiles.h"

namespace {

// Parses real drawings from the corpus folder and compares the resulting models with known
// contents. One test sweeps the folder with general checks, and the others open named files and
// pin header fields, tables, feature counts and texts. Two helpers walk the model, one to count
// features by type and one to visit texts. Tests skip when their files are missing, so a checkout
// without the corpus does not fail.
constexpr const char* kFolder = "sxf";

// Adds up the features of the sheet, the subfigures and the composites. A subfigure counts once as
// defined, however often it is placed. Types that do not occur have no entry, and reading them
// with operator[] gives 0.
std::map<ESxfFeature, int> CountFeatures(const tagSXFMODEL& model)
{
    std::map<ESxfFeature, int> counts;
    auto add = [&counts](const std::vector<tagSXFFEATURE>& features) {
        for (const tagSXFFEATURE& f : features)
            ++counts[f.type];
    };
    if (model.sheet)
        add(model.sheet->features);
    for (const tagSXFSUBFIGURE& s : model.subfigures)
        add(s.features);
    for (const tagSXFCOMPOSITE& c : model.composites)
        add(c.features);
    return counts;
}

// Visits the texts of the sheet and then of the subfigures, but not those of composites, which
// CountFeatures does include. The visitor is taken by value, so callers collect results through
// variables captured by reference.
template <typename TVisit>
void ForEachText(const tagSXFMODEL& model, TVisit visit)
{
    auto scan = [&visit](const std::vector<tagSXFFEATURE>& features) {
        for (const tagSXFFEATURE& f : features) {
            if (const auto* text = std::get_if<tagSXFTEXT>(&f.body))
                visit(*text);
        }
    };
    if (model.sheet)
        scan(model.sheet->features);
    for (const tagSXFSUBFIGURE& s : model.subfigures)
        scan(s.features);
}

size_t CountOccurrences(const std::string& haystack, const std::string& needle)
{
    size_t count = 0;
    // Stepping by one byte also counts overlapping matches: "aa" occurs twice in "aaa". The byte
    // pattern searched for below cannot overlap itself.
    for (size_t pos = haystack.find(needle); pos != std::string::npos; pos = haystack.find(needle, pos + 1))
        ++count;
    return count;
}

TEST(SfcCorpus, EveryFileParses)
{
    const auto files = CorpusFiles(kFolder, {".sfc"});
    ZUM_SKIP_WITHOUT_CORPUS(files, kFolder);
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        tagSXFMODEL model;
        // Passing nullptr drops the notes, so a file with unknown features still passes here as
        // long as the status is Ok.
        ASSERT_EQ(ParseSfc(ReadWholeFile(path), model, nullptr), ELoadStatus::Ok);
        // Must stop the test on failure; a model without a sheet is not what the later checks
        // describe.
        ASSERT_TRUE(model.sheet);
        EXPECT_FALSE(model.subfigures.empty());
        EXPECT_FALSE(model.tables.layers.empty());
        EXPECT_EQ(model.header.description, "SCADEC level2 feature_mode");
    }
}

TEST(SfcCorpus, LibraryWrittenDrawing)
{
    const auto path = CorpusDir() / kFolder / "D0LS004Z.SFC";
    const std::string file = ReadWholeFile(path);
    // An empty result is taken as a missing file, so the test skips instead of failing in the
    // parser.
    if (file.empty())
        GTEST_SKIP() << CorpusMissing(path);
    tagSXFMODEL model;
    tagLOADNOTES notes;
    ASSERT_EQ(ParseSfc(file, model, &notes), ELoadStatus::Ok);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(notes.notes.empty()) << notes.notes.front().key;

    EXPECT_EQ(model.header.fileName, "D0LS004Z.SFC");
    // The time stamp is kept as written, with no zero put before the one-digit month.
    EXPECT_EQ(model.header.timeStamp, "2009-2-25T20:50:53");
    EXPECT_EQ(model.header.author, "");
    EXPECT_EQ(model.header.organisation, "");
    EXPECT_EQ(model.header.version, "SCADEC_API_Ver3.10");
    EXPECT_EQ(model.header.fileVersion, "3.0");
    EXPECT_EQ(model.header.comment, "ABC-CAD 2008");

    // Not const, because operator[] may insert a missing type.
    std::map<ESxfFeature, int> counts = CountFeatures(model);
    EXPECT_EQ(counts[ESxfFeature::Line], 581);
    EXPECT_EQ(counts[ESxfFeature::Polyline], 114);
    EXPECT_EQ(counts[ESxfFeature::Text], 313);
    EXPECT_EQ(counts[ESxfFeature::LinearDimension], 126);
    EXPECT_EQ(counts[ESxfFeature::Label], 31);
    EXPECT_EQ(counts[ESxfFeature::Arc], 21);
    EXPECT_EQ(counts[ESxfFeature::Circle], 15);
    EXPECT_EQ(counts[ESxfFeature::ExternallyDefinedHatch], 1);
    EXPECT_EQ(counts[ESxfFeature::FillAreaStyleHatching], 1);
    EXPECT_EQ(counts[ESxfFeature::Attribute], 1);

    ASSERT_EQ(model.composites.size(), 2u);
    EXPECT_EQ(model.composites[0].code, 1);
    EXPECT_EQ(model.composites[1].code, 2);
    ASSERT_EQ(model.subfigures.size(), 3u);
    const std::map<std::string, int> kinds = {
        {"部分図-1", 1}, {"部分図-2", 1}, {"$$ATRU$$1$$背景色$$色$$0_0_0", 3}};
    for (const tagSXFSUBFIGURE& s : model.subfigures) {
        // Has to come before kinds.at(), which throws for an unknown name. Looking up by name
        // keeps the check independent of the subfigures' order.
        ASSERT_EQ(kinds.count(s.record.name), 1u) << s.record.name;
        EXPECT_EQ(s.record.kind, kinds.at(s.record.name)) << s.record.name;
    }
    ASSERT_TRUE(model.sheet);
    EXPECT_EQ(model.sheet->record.name, "図面-1");
    EXPECT_EQ(model.sheet->record.sizeCode, 1);
    EXPECT_EQ(model.sheet->record.width, 841);
    EXPECT_EQ(model.sheet->record.height, 594);
    EXPECT_EQ(model.sheet->code, 6);

    EXPECT_EQ(model.tables.layers.size(), 11u);
    EXPECT_EQ(model.tables.layers[0].name, "D-TTL");
    EXPECT_EQ(model.tables.preColours, (std::vector<int>{2, 5, 8}));
    EXPECT_EQ(model.tables.preFonts, (std::vector<int>{1, 8}));
    EXPECT_EQ(model.tables.widths.size(), 4u);
    EXPECT_EQ(model.tables.textFonts, (std::vector<std::string>{"ＭＳ ゴシック"}));

    // Texts such as 寸法表 end in the bytes 95 5C 5C 27: the character, then the closing quote.
    size_t endInTable = 0;
    size_t withBackslash = 0;
    ForEachText(model, [&](const tagSXFTEXT& t) {
        // The comparison gives 0 or 1, so adding it counts the matching texts. The texts are UTF-8
        // by now, so the literal matches by its UTF-8 bytes.
        endInTable += t.text.ends_with("表");
        withBackslash += t.text.find('\\') != std::string::npos;
    });
    // Compares the parsed texts with a count of the raw bytes, which does not depend on the
    // parser. Had the 5C inside the character been taken as part of the closing quote, the two
    // would differ.
    EXPECT_EQ(endInTable, CountOccurrences(file, "\x95\x5C\x5C'"));
    EXPECT_EQ(endInTable, 10u);
    // A closing backslash left in a text would show up here.
    EXPECT_EQ(withBackslash, 0u);
}

// A file name with the counts that differ between the two drawings; the remaining expectations are
// shared in the test body.
struct tabOTHERWRITER {
    const char* file;
    long faceFills;  // face_fill_feature, not an SXF keyword
    int texts;
};

constexpr tabOTHERWRITER kOtherWriterFiles[] = {
    {"trianglelist-golden-default.sfc", 2, 43},
    {"trianglelist-golden-dimvariants.sfc", 3, 53},
};

TEST(SfcCorpus, OtherWriterLenientCases)
{
    for (const tabOTHERWRITER& row : kOtherWriterFiles) {
        SCOPED_TRACE(row.file);
        const auto path = CorpusDir() / kFolder / row.file;
        const std::string file = ReadWholeFile(path);
        // Leaves the whole test, not just this round of the loop, so a missing first file also
        // skips the second.
        if (file.empty())
            GTEST_SKIP() << CorpusMissing(path);
        tagSXFMODEL model;
        tagLOADNOTES notes;
        ASSERT_EQ(ParseSfc(file, model, &notes), ELoadStatus::Ok);
        EXPECT_EQ(notes.Count("sxf: unknown feature"), row.faceFills);
        // Repeats share one entry: two or three unknown features raise its count but leave a
        // single note. It also shows that nothing else was noted.
        EXPECT_EQ(notes.notes.size(), 1u);

        EXPECT_EQ(model.header.author, "担当");
        EXPECT_EQ(model.header.comment, "TriangleList 土木 10");
        EXPECT_EQ(model.header.version, "SCADEC_API_Ver3.30");
        EXPECT_EQ(model.header.fileVersion, "2.0");

        ASSERT_EQ(model.tables.layers.size(), 1u);
        EXPECT_EQ(model.tables.layers[0].name, "通常");
        ASSERT_TRUE(model.sheet);
        EXPECT_EQ(model.sheet->record.name, "");
        EXPECT_EQ(model.sheet->record.sizeCode, 3);
        EXPECT_EQ(model.sheet->record.width, 420);
        EXPECT_EQ(model.sheet->record.height, 297);
        ASSERT_EQ(model.subfigures.size(), 1u);
        // The half-width katakana must survive decoding and not be widened.
        EXPECT_EQ(model.subfigures[0].record.name, "ﾍﾞｰｽ");
        EXPECT_EQ(model.subfigures[0].record.kind, 2);
        ASSERT_EQ(model.sheet->features.size(), 1u);
        // The sheet holds a single placement that refers to the subfigure by name, so the
        // drawing's content sits in the subfigure. std::get throws if the feature is of another
        // kind.
        EXPECT_EQ(std::get<tagSXFLOCATE>(model.sheet->features[0].body).name, "ﾍﾞｰｽ");
        EXPECT_EQ(CountFeatures(model)[ESxfFeature::Text], row.texts);
    }
}

TEST(SfcCorpus, OtherWriterTexts)
{
    const auto path = CorpusDir() / kFolder / kOtherWriterFiles[0].file;
    const std::string file = ReadWholeFile(path);
    if (file.empty())
        GTEST_SKIP() << CorpusMissing(path);
    tagSXFMODEL model;
    ASSERT_EQ(ParseSfc(file, model, nullptr), ELoadStatus::Ok);
    bool plainQuoted = false;
    bool empty = false;
    bool angle360 = false;
    // The flags are sticky: one matching text somewhere in the drawing is enough. They show that a
    // leading blank is kept, that an empty text of zero width is not dropped, and that an angle of
    // 360 is not folded to 0.
    ForEachText(model, [&](const tagSXFTEXT& t) {
        plainQuoted = plainQuoted || t.text == " 10.0";
        empty = empty || (t.text.empty() && t.place.width == 0);
        angle360 = angle360 || t.place.angle == 360.0;
    });
    EXPECT_TRUE(plainQuoted);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(angle360);
}

}  // namespace
