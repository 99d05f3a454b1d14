// The real P21 files: each parses, and a drawing written in both forms gives the SFC model's
// tables, assemblies, per-type feature counts and text base points.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "readers/sxf/p21parser.h"
#include "readers/sxf/sfcparser.h"
#include "tests/corpusfiles.h"

namespace {

// The SFC title block member has no counterpart among the P21 sheet's items: AP202 keeps it in
// assignments on the drawing revision.
std::map<std::string, int> CountTypes(const std::vector<tagSXFFEATURE>& features)
{
    std::map<std::string, int> counts;
    // Attribute features are skipped on both sides, so the two maps stay comparable. A type found
    // in one form alone leaves an extra key there, and the map comparison fails on that just as it
    // does on a differing count.
    for (const tagSXFFEATURE& feature : features)
        if (feature.type != ESxfFeature::Attribute)
            ++counts[SxfFeatureName(feature.type)];
    return counts;
}

// The anchor points of every text a feature carries, in order.
void CollectTexts(const std::vector<tagSXFFEATURE>& features, std::vector<tagSXFTEXTPLACE>& out,
                  std::vector<std::string>& strings)
{
    for (const tagSXFFEATURE& feature : features) {
        // Each text pushes once to out and once to strings, so one index names the same text in
        // both vectors.
        std::visit(
            [&](const auto& body) {
                using T = std::decay_t<decltype(body)>;
                // A text feature has to be matched first, because its body.text is the string
                // itself. In the second branch text is a block with a flag, a place and a string.
                // A body with neither shape compiles to nothing and adds no entry.
                if constexpr (std::is_same_v<T, tagSXFTEXT>) {
                    out.push_back(body.place);
                    strings.push_back(body.text);
                } else if constexpr (requires { body.text.flag; }) {
                    if (body.text.flag) {
                        out.push_back(body.text.place);
                        strings.push_back(body.text.text);
                    }
                }
            },
            feature.body);
    }
}

// Serves the sheet, the sub-figures and the composite curves alike, as it needs just a code and a
// feature list. A failed ASSERT leaves this function only, so the caller goes on to its next
// assembly.
template <typename TAssembly>
void ExpectSameMembers(const TAssembly& p21, const TAssembly& sfc, const std::string& what)
{
    EXPECT_EQ(p21.code, sfc.code) << what;
    EXPECT_EQ(CountTypes(p21.features), CountTypes(sfc.features)) << what;
    std::vector<tagSXFTEXTPLACE> a, b;
    std::vector<std::string> sa, sb;
    CollectTexts(p21.features, a, sa);
    CollectTexts(sfc.features, b, sb);
    // The loop below indexes both vectors by the size of one, so a differing count has to end the
    // comparison here.
    ASSERT_EQ(a.size(), b.size()) << what;
    EXPECT_EQ(sa, sb) << what;
    for (size_t i = 0; i < a.size(); ++i) {
        // Coordinates and angles may differ by 0.001, while the base point is a code and must
        // match exactly. Angles are not reduced to one turn: 0 against 360 would fail.
        EXPECT_NEAR(a[i].x, b[i].x, 0.001) << what << " text " << i << " " << sb[i];
        EXPECT_NEAR(a[i].y, b[i].y, 0.001) << what << " text " << i << " " << sb[i];
        EXPECT_NEAR(a[i].angle, b[i].angle, 0.001) << what << " text " << i;
        EXPECT_EQ(a[i].basePoint, b[i].basePoint) << what << " text " << i;
    }
}

// Entries are compared position by position, so the same layers or colours in another order count
// as a difference. Each ASSERT on a size guards the indexing that follows it.
void ExpectSameTables(const tagSXFTABLES& p21, const tagSXFTABLES& sfc)
{
    ASSERT_EQ(p21.layers.size(), sfc.layers.size());
    for (size_t i = 0; i < p21.layers.size(); ++i) {
        EXPECT_EQ(p21.layers[i].name, sfc.layers[i].name);
        EXPECT_EQ(p21.layers[i].display, sfc.layers[i].display);
    }
    EXPECT_EQ(p21.preColours, sfc.preColours);
    ASSERT_EQ(p21.userColours.size(), sfc.userColours.size());
    for (size_t i = 0; i < p21.userColours.size(); ++i) {
        EXPECT_EQ(p21.userColours[i].red, sfc.userColours[i].red);
        EXPECT_EQ(p21.userColours[i].green, sfc.userColours[i].green);
        EXPECT_EQ(p21.userColours[i].blue, sfc.userColours[i].blue);
    }
    EXPECT_EQ(p21.preFonts, sfc.preFonts);
    // User fonts are compared by count alone, and widths further down by code alone.
    EXPECT_EQ(p21.userFonts.size(), sfc.userFonts.size());
    ASSERT_EQ(p21.widths.size(), sfc.widths.size());
    for (size_t i = 0; i < p21.widths.size(); ++i)
        EXPECT_EQ(p21.widths[i].code, sfc.widths[i].code);
    EXPECT_EQ(p21.textFonts, sfc.textFonts);
}

TEST(P21Corpus, EveryFileParses)
{
    auto files = CorpusFiles("sxf", {".p21"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "sxf");
    for (const auto& path : files) {
        tagSXFMODEL model;
        // EXPECT rather than ASSERT, so one file that fails does not hide the result of the files
        // after it.
        EXPECT_EQ(ParseP21(ReadWholeFile(path), model, nullptr), ELoadStatus::Ok) << path;
        EXPECT_TRUE(model.sheet) << path;
    }
}

TEST(P21Corpus, SameDrawingAsItsSfc)
{
    auto files = CorpusFiles("sxf", {".p21"});
    ZUM_SKIP_WITHOUT_CORPUS(files, "sxf");
    int pairs = 0;
    for (const auto& path : files) {
        std::filesystem::path sfcPath = path;
        // Upper case is tried first, then lower case, because file names are case-sensitive on
        // some platforms. A P21 file with neither partner is passed over and not counted as a
        // pair.
        sfcPath.replace_extension(".SFC");
        if (!std::filesystem::exists(sfcPath))
            sfcPath.replace_extension(".sfc");
        if (!std::filesystem::exists(sfcPath))
            continue;
        ++pairs;
        tagSXFMODEL p21, sfc;
        tagLOADNOTES notes;
        ASSERT_EQ(ParseP21(ReadWholeFile(path), p21, &notes), ELoadStatus::Ok) << path;
        ASSERT_EQ(ParseSfc(ReadWholeFile(sfcPath), sfc, nullptr), ELoadStatus::Ok) << sfcPath;
        // Any note from the P21 reader fails the pair, even when the status is Ok, since a note
        // can mean an element was dropped. The failures are not fatal, so every note of the file
        // is listed.
        for (const tagLOADNOTE& note : notes.notes)
            ADD_FAILURE() << path << ": " << note.key;
        EXPECT_EQ(p21.header.version, sfc.header.version);
        EXPECT_EQ(p21.header.comment, sfc.header.comment);
        ExpectSameTables(p21.tables, sfc.tables);
        ASSERT_TRUE(p21.sheet && sfc.sheet);
        // The sheet name is not carried by this writer's P21 (its title is blank).
        EXPECT_EQ(p21.sheet->record.sizeCode, sfc.sheet->record.sizeCode);
        EXPECT_EQ(p21.sheet->record.orientation, sfc.sheet->record.orientation);
        EXPECT_EQ(p21.sheet->record.width, sfc.sheet->record.width);
        EXPECT_EQ(p21.sheet->record.height, sfc.sheet->record.height);
        ExpectSameMembers(*p21.sheet, *sfc.sheet, "sheet");
        // Sub-figures are paired by index, not looked up by name, so both readers must list them
        // in the same order.
        ASSERT_EQ(p21.subfigures.size(), sfc.subfigures.size());
        for (size_t i = 0; i < p21.subfigures.size(); ++i) {
            EXPECT_EQ(p21.subfigures[i].record.name, sfc.subfigures[i].record.name);
            EXPECT_EQ(p21.subfigures[i].record.kind, sfc.subfigures[i].record.kind);
            ExpectSameMembers(p21.subfigures[i], sfc.subfigures[i], p21.subfigures[i].record.name);
        }
        ASSERT_EQ(p21.composites.size(), sfc.composites.size());
        for (size_t i = 0; i < p21.composites.size(); ++i) {
            const tagSXFCURVEREC &a = p21.composites[i].record, &b = sfc.composites[i].record;
            EXPECT_EQ(a.colour, b.colour);
            EXPECT_EQ(a.lineType, b.lineType);
            EXPECT_EQ(a.width, b.width);
            EXPECT_EQ(a.display, b.display);
            ExpectSameMembers(p21.composites[i], sfc.composites[i], "composite curve");
        }
    }
    // Without a single pair nothing was compared, so the test reports a skip instead of a pass.
    if (pairs == 0)
        GTEST_SKIP() << "no P21 file with an SFC of the same name";
}

}  // namespace
