// SXF hatches over composite curves built in code: colour fills with islands, hatching lines
// cut to the area, outlines of shown curves, members chained into rings, placements and the
// boundaries that give nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "readers/sxf/tests/sxfdrawmodel.h"

namespace {

using namespace sxfdrawtest;

tagSXFFEATURE Poly(std::vector<double> x, std::vector<double> y)
{
    return Feature(tagSXFPOLYLINE{{}, Points(std::move(x), std::move(y))});
}

// The square (x0, y0)-(x0 + size, y0 + size) as one closed polyline.
tagSXFFEATURE Square(double x0, double y0, double size)
{
    return Poly({x0, x0 + size, x0 + size, x0, x0}, {y0, y0, y0 + size, y0 + size, y0});
}

void AddCurve(tagSXFMODEL& model, int code, std::vector<tagSXFFEATURE> members, int display = 0, int colour = 3)
{
    tagSXFCOMPOSITE& curve = model.composites.emplace_back();
    curve.code = code;
    curve.record = {colour, 1, 1, display};
    curve.features = std::move(members);
}

tagSXFFEATURE Hatch(ESxfFeature type, int outline, std::vector<int> islands, bool fill = false,
                    std::vector<tagSXFHATCHLINES> lines = {})
{
    tagSXFFEATURE f;
    f.type = type;
    f.body = tagSXFHATCH{{4, fill ? 5 : 0, 0, 0}, fill, std::move(lines), outline, std::move(islands)};
    return f;
}

tagSXFFEATURE ColourFill(int outline, std::vector<int> islands = {})
{
    return Hatch(ESxfFeature::FillAreaStyleColour, outline, std::move(islands), true);
}

// Horizontal lines 2 apart through y = 1, in colour 2.
tagSXFFEATURE Hatching(int outline, std::vector<int> islands = {}, double spacing = 2)
{
    return Hatch(ESxfFeature::FillAreaStyleHatching, outline, std::move(islands), false,
                 {{{0, 2, 1, 1}, 0, 1, spacing, 0}});
}

std::vector<uint32_t> Rings(const CDrawStore& store, const tagDRAWFILL& fill)
{
    const auto rings = store.GetFillRings(fill);
    return {rings.begin(), rings.end()};
}

TEST(SxfReaderHatch, ColourFillIsOneAreaWithItsIslandsOpen)
{
    tagSXFMODEL model = SheetModel({ColourFill(1, {2, 9})});
    AddCurve(model, 1, {Square(0, 0, 10)});
    AddCurve(model, 2, {Square(4, 4, 2)});
    const tagDRAWN out = Draw(std::move(model));
    ASSERT_EQ(out.store.Fills().size(), 1u);
    const tagDRAWFILL& fill = out.store.Fills()[0];
    EXPECT_EQ(Rings(out.store, fill), (std::vector<uint32_t>{4, 4}));  // the repeated first point dropped
    EXPECT_EQ(fill.layer, 3);
    EXPECT_EQ(fill.colour, 4);
    EXPECT_EQ(out.notes.Count("sxf: hatch island unknown"), 1);  // code 9
    EXPECT_TRUE(out.store.Polys().empty()) << "hidden curves only bound the area";
}

// The members of a curve join end to start: one written the other way round is turned, an arc
// gives its points in the direction it runs.
TEST(SxfReaderHatch, MembersChainIntoOneRing)
{
    struct tabCASE {
        const char* name;
        std::vector<tagSXFFEATURE> members;
        size_t minPoints;
        double top;  // the ring's highest y
    };
    const tabCASE kCases[] = {
        {"lines, one turned round",
         {Line(0, 0, 10, 0, {}), Line(10, 10, 10, 0, {}), Line(10, 10, 0, 10, {}), Line(0, 10, 0, 0, {})}, 4, 10},
        {"half circle over a line",
         {Line(0, 0, 10, 0, {}), Feature(tagSXFARC{{}, 5, 0, 5, 0, 0, 180})}, 10, 5},
        {"clockwise half circle under a line",
         {Line(10, 0, 0, 0, {}), Feature(tagSXFARC{{}, 5, 0, 5, 1, 360, 180})}, 10, 0},
        {"circle", {Circle(5, 5, 5, {})}, 20, 10},
        {"spline", {Feature(tagSXFSPLINE{{}, 0, Points({0, 10, 5}, {0, 0, 8})})}, 6, 8},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel({ColourFill(1)});
        AddCurve(model, 1, c.members);
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.store.Fills().size(), 1u) << c.name;
        const auto points = out.store.GetFillPoints(out.store.Fills()[0]);
        EXPECT_GE(points.size(), c.minPoints) << c.name;
        double top = -1e300;
        for (const tagBPOINT& p : points)
            top = std::max(top, p.y);
        EXPECT_NEAR(top, c.top, 0.05) << c.name;
        // Every step of the ring is short: no edge jumps back across the area.
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_LE(Distance(points[i - 1], points[i]), 10.01) << c.name << " point " << i;
    }
}

// Lines y = 1, 3, 5, 7, 9 across the square 0..10; the island 4..6 splits the line y = 5.
TEST(SxfReaderHatch, HatchingLinesAreCutToTheArea)
{
    tagSXFMODEL model = SheetModel({Hatching(1, {2})});
    AddCurve(model, 1, {Square(0, 0, 10)});
    AddCurve(model, 2, {Square(4, 4, 2)});
    const tagDRAWN out = Draw(std::move(model));
    std::vector<std::vector<double>> lines;
    for (const tagDRAWLINE& l : out.store.Lines()) {
        lines.push_back({std::min(l.x1, l.x2), std::max(l.x1, l.x2), l.y1, l.y2});
        EXPECT_EQ(l.colour, 1);
        EXPECT_EQ(l.layer, 3);
    }
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a[2] < b[2] || (a[2] == b[2] && a[0] < b[0]); });
    const std::vector<std::vector<double>> expected = {
        {0, 10, 1, 1}, {0, 10, 3, 3}, {0, 4, 5, 5}, {6, 10, 5, 5}, {0, 10, 7, 7}, {0, 10, 9, 9},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(lines[i][k], expected[i][k], 1e-9) << "line " << i;
    EXPECT_TRUE(out.store.Fills().empty());
}

TEST(SxfReaderHatch, ShownCurvesAreOutlinedInTheirOwnColour)
{
    tagSXFMODEL model = SheetModel({Hatch(ESxfFeature::ExternallyDefinedHatch, 1, {2})});
    AddCurve(model, 1, {Square(0, 0, 10)}, 1, 7);
    AddCurve(model, 2, {Square(4, 4, 2)}, 0);
    const tagDRAWN out = Draw(std::move(model));
    ASSERT_EQ(out.store.Polys().size(), 1u);
    EXPECT_EQ(out.store.Polys()[0].colour, 6);
    const auto points = out.store.GetPolyPoints(out.store.Polys()[0]);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_TRUE(PointsEqual(points.front(), points.back()));
    EXPECT_TRUE(out.store.Lines().empty());
    EXPECT_TRUE(out.store.Fills().empty());
}

TEST(SxfReaderHatch, PlacedWithTheSubfigure)
{
    tagSXFMODEL model = SheetModel({Locate("A", 100, 0, 90, 2, 2)});
    AddSubfigure(model, "A", {ColourFill(1), Hatching(1)});
    AddCurve(model, 1, {Square(0, 0, 10)});
    const tagDRAWN out = Draw(std::move(model));
    ASSERT_EQ(out.store.Fills().size(), 1u);
    const auto points = out.store.GetFillPoints(out.store.Fills()[0]);
    EXPECT_NEAR(points[2].x, 80, 1e-9);  // (10, 10) turned a quarter, doubled, moved by (100, 0)
    EXPECT_NEAR(points[2].y, 20, 1e-9);
    ASSERT_EQ(out.store.Lines().size(), 5u);
    for (const tagDRAWLINE& l : out.store.Lines())  // the lines turn and spread with the area
        EXPECT_NEAR(l.x1, l.x2, 1e-9);
    EXPECT_NEAR(out.store.Lines()[0].x1, 98, 1e-9);
}

// Areas that give nothing: no outline curve, a boundary without area, lines too dense to draw;
// and an area so far from its lines' point that the line numbers cannot be stepped one by one.
TEST(SxfReaderHatch, BoundariesThatGiveNothingAreNoted)
{
    struct tabCASE {
        const char* name;
        tagSXFFEATURE hatch;
        std::vector<tagSXFFEATURE> members;
        const char* note;  // nullptr: whatever it draws
    };
    const tabCASE kCases[] = {
        {"unknown outline", ColourFill(5), {Square(0, 0, 10)}, "sxf: hatch without its outline"},
        {"a single line", ColourFill(1), {Line(0, 0, 10, 0, {})}, "sxf: hatch boundary without area"},
        {"no members", ColourFill(1), {}, "sxf: hatch boundary without area"},
        {"lines too dense", Hatching(1, {}, 1e-9), {Square(0, 0, 10)}, "sxf: hatch lines not drawn"},
        {"spacing zero", Hatching(1, {}, 0), {Square(0, 0, 10)}, "sxf: hatch lines not drawn"},
        {"far from the set's point", Hatching(1, {}, 1), {Square(0, 1e20, 10)}, nullptr},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel({c.hatch});
        AddCurve(model, 1, c.members);
        const tagDRAWN out = Draw(std::move(model));
        EXPECT_EQ(out.status, ELoadStatus::Ok) << c.name;
        if (!c.note)
            continue;  // it only has to end
        EXPECT_EQ(out.store.GetRecordCount(), 0u) << c.name;
        EXPECT_EQ(out.notes.Count(c.note), 1) << c.name;
    }
}

}  // namespace
