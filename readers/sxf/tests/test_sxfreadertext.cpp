// The SXF text rule: styles from the box and the character widths, the 64-style table, the
// alignment of the nine base points, vertical texts and placed texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "readers/sxf/sxftext.h"
#include "readers/sxf/tests/sxfdrawmodel.h"

namespace {

using namespace sxfdrawtest;

// Draws small sheet models and checks how their texts come out in the drawing store. The tests put
// Text features on a sheet, or in a subfigure that Locate places, pass the model to Draw and read
// back the stored texts and styles, and in some cases the load notes. A text refers to its style
// by index, so sharing shows in both the style table and the index. Text counts are checked with
// ASSERT before a text is indexed, because a failed EXPECT would carry on and read past the end.
void ExpectStyle(const tagTEXTSTYLE& style, double height, double spacing, double width, uint8_t kind)
{
    EXPECT_NEAR(style.height, height, kTol);
    EXPECT_NEAR(style.spacing, spacing, kTol);
    EXPECT_NEAR(style.width, width, kTol);
    EXPECT_EQ(style.kind, kind);
}

TEST(SxfReaderText, StyleFromTheBoxAndTheCharacterWidths)
{
    // The expected size along the writing direction is (box length - gaps * spacing) / units,
    // where a half-width character counts 0.5 and a full-width one counts 1. The first row gives
    // (12 - 2 * 1) / 2 = 5 as the character width. In a vertical text the box height is divided
    // instead and gives the style height, while the box width is kept as it is.
    struct tabCASE {
        const char* name;
        const char* text;
        tagSXFTEXTPLACE place;
        double height, spacing, width;
        uint8_t kind;
        // Expected angle of the stored text. A vertical text is stored 90 degrees below its own
        // angle, so 120 becomes 30 and 0 becomes -90.
        double angle;
    };
    // "AB漢": 2 half-width and 1 full-width character, 2 units, 2 gaps.
    const tabCASE kCases[] = {
        {"horizontal", "AB漢", TextPlace(0, 0, 5, 12, 1, 30), 5, 1, 5, kTextKindHorizontal, 30},
        {"noSpacing", "AB", TextPlace(0, 0, 3, 4), 3, 0, 4, kTextKindHorizontal, 0},
        {"single", "漢", TextPlace(0, 0, 3, 4, 9), 3, 9, 4, kTextKindHorizontal, 0},
        {"vertical", "AB漢", TextPlace(0, 0, 12, 5, 1, 0, 1, 2), 5, 1, 5, kTextKindVertical, -90},
        {"verticalTurned", "漢字", TextPlace(0, 0, 10, 3, 0, 120, 1, 2), 5, 0, 3, kTextKindVertical, 30},
        {"halfWidthKana", "ﾍﾞｰｽ", TextPlace(0, 0, 2, 8), 2, 0, 4, kTextKindHorizontal, 0},
    };
    for (const tabCASE& c : kCases) {
        // The codes in Attr count from 1 and the stored indexes from 0, so Attr(3, 5) must come
        // out as layer 2 and colour 4.
        const tagDRAWN out = Draw(SheetModel({Text(c.text, c.place, Attr(3, 5))}));
        ASSERT_EQ(out.store.Texts().size(), 1u) << c.name;
        ASSERT_EQ(out.store.TextStyles().size(), 1u) << c.name;
        const tagDRAWTEXT& text = out.store.Texts()[0];
        ExpectStyle(out.store.TextStyles()[0], c.height, c.spacing, c.width, c.kind);
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.layer, 2);
        EXPECT_EQ(text.colour, 4);
        EXPECT_NEAR(text.angle, c.angle, kTol) << c.name;
        EXPECT_EQ(text.linePitch, -1);
    }
}

TEST(SxfReaderText, PlacedTextsTakeThePlacedBoxAndKeepTheirOwnLayer)
{
    // Lengths along the text scale with sx and the height with sy. With sx = 2 the width 12
    // becomes 24 and the spacing 1 becomes 2, which leaves (24 - 2) / 2 = 11 for each character.
    // With sx = 1 and sy = 3 the height is 15 and the character width (12 - 1) / 2 = 5.5.
    struct tabCASE {
        const char* name;
        double angle, sx, sy;
        double height, spacing, width;  // of the style
        double textAngle;
    };
    // A text of 2 full-width characters, box 5 high and 12 wide, spacing 1, at angle 0, placed
    // at (100, 50): the box and the spacing are measured after placement.
    const tabCASE kCases[] = {
        {"uniform", 90, 2, 2, 10, 2, 11, 90},
        {"nonUniform", 0, 2, 1, 5, 2, 11, 0},
        {"nonUniformTurned", 350, 1, 3, 15, 1, 5.5, 350},
    };
    for (const tabCASE& c : kCases) {
        // Locate refers to the subfigure by the name "A", which must equal the name given to
        // AddSubfigure below.
        tagSXFMODEL model = SheetModel({Locate("A", 100, 50, c.angle, c.sx, c.sy, 9)});
        AddSubfigure(model, "A", {Text("漢字", TextPlace(1, 0, 5, 12, 1), Attr(2))});
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.store.Texts().size(), 1u) << c.name;
        ExpectStyle(out.store.TextStyles()[0], c.height, c.spacing, c.width, kTextKindHorizontal);
        const tagDRAWTEXT& text = out.store.Texts()[0];
        EXPECT_NEAR(text.angle, c.textAngle, kTol) << c.name;
        // Layer 1 comes from the Attr(2) of the text inside the subfigure.
        EXPECT_EQ(text.layer, 1) << c.name;
        const double a = c.angle / kDegPerRad;
        // The text stands at (1, 0) in the subfigure, so only sx moves it: the point is scaled,
        // turned by the angle and then shifted by (100, 50). The first row lands at (100, 52).
        EXPECT_NEAR(text.x, 100 + c.sx * std::cos(a), kTol) << c.name;
        EXPECT_NEAR(text.y, 50 + c.sx * std::sin(a), kTol) << c.name;
    }
}

TEST(SxfReaderText, BasePointsGiveTheAlignment)
{
    // The base points form a grid of three columns and three rows. For horizontal texts the column
    // (n - 1) % 3 gives left, centre, right and the row (n - 1) / 3 gives bottom, middle, top. For
    // vertical texts the roles swap: the row gives right, centre, left and the column gives
    // bottom, middle, top. Point 6 is thus right and middle when horizontal, centre and top when
    // vertical.
    struct tabCASE {
        int basePoint;
        uint8_t hAlign, vAlign;          // horizontal text
        uint8_t vertHAlign, vertVAlign;  // vertical text
    };
    const tabCASE kCases[] = {
        {1, kAlignLeft, kAlignBottom, kAlignRight, kAlignBottom},
        {2, kAlignCentre, kAlignBottom, kAlignRight, kAlignMiddle},
        {3, kAlignRight, kAlignBottom, kAlignRight, kAlignTop},
        {4, kAlignLeft, kAlignMiddle, kAlignCentre, kAlignBottom},
        {5, kAlignCentre, kAlignMiddle, kAlignCentre, kAlignMiddle},
        {6, kAlignRight, kAlignMiddle, kAlignCentre, kAlignTop},
        {7, kAlignLeft, kAlignTop, kAlignLeft, kAlignBottom},
        {8, kAlignCentre, kAlignTop, kAlignLeft, kAlignMiddle},
        {9, kAlignRight, kAlignTop, kAlignLeft, kAlignTop},
        {0, kAlignLeft, kAlignBottom, kAlignRight, kAlignBottom},
        {10, kAlignLeft, kAlignBottom, kAlignRight, kAlignBottom},
    };
    for (const tabCASE& c : kCases) {
        const tagDRAWN out = Draw(SheetModel({
            Text("A", TextPlace(0, 0, 2, 1, 0, 0, c.basePoint, 1)),
            Text("A", TextPlace(0, 0, 2, 1, 0, 0, c.basePoint, 2)),
        }));
        ASSERT_EQ(out.store.Texts().size(), 2u);
        EXPECT_EQ(out.store.Texts()[0].hAlign, c.hAlign) << c.basePoint;
        EXPECT_EQ(out.store.Texts()[0].vAlign, c.vAlign) << c.basePoint;
        EXPECT_EQ(out.store.Texts()[1].hAlign, c.vertHAlign) << c.basePoint;
        EXPECT_EQ(out.store.Texts()[1].vAlign, c.vertVAlign) << c.basePoint;
        // Points 0 and 10 are treated as point 1 and noted once per text, which makes 2 notes for
        // the two texts drawn here.
        EXPECT_EQ(out.notes.Count("sxf: base point out of range"), c.basePoint < 1 || c.basePoint > 9 ? 2 : 0);
    }
}

TEST(SxfReaderText, EqualStylesAreSharedByKind)
{
    // The second text differs from the first by 0.00005 and shares its style, while the fourth is
    // off by 0.0002 and gets its own. The third measures the same as the first, height 3 / 1 and
    // width 4, so only its kind separates them.
    const tagDRAWN out = Draw(SheetModel({
        Text("AB", TextPlace(0, 0, 3, 4)),
        Text("CD", TextPlace(9, 9, 3.00005, 4.00005)),
        Text("AB", TextPlace(0, 0, 3, 4, 0, 0, 1, 2)),
        Text("AB", TextPlace(0, 0, 3.0002, 4)),
    }));
    ASSERT_EQ(out.store.Texts().size(), 4u);
    ASSERT_EQ(out.store.TextStyles().size(), 3u);
    EXPECT_EQ(out.store.Texts()[0].textStyle, 0);
    EXPECT_EQ(out.store.Texts()[1].textStyle, 0);
    EXPECT_EQ(out.store.Texts()[2].textStyle, 1);
    EXPECT_EQ(out.store.Texts()[3].textStyle, 2);
}

TEST(SxfReaderText, FullStyleTableGivesTheNearestStyleOfTheKind)
{
    // 63 horizontal styles of heights 1 to 63 and one vertical style of height 30 fill the
    // table; the new text matches none of them.
    struct tabCASE {
        const char* name;
        double height;  // of the new style
        int direction;
        // Expected index of the style. The horizontal style of height h has index h - 1, and the
        // vertical one has index 63.
        int style;
    };
    // Nearness goes by height. 10.5 lies equally far from 10 and 11, and the lower index wins.
    // Style 0 competes whatever its kind: a vertical height of 1.2 is 0.2 away from it but 28.8
    // from the vertical style, so the text gets style 0. At 50 the distances are 49 and 20, and
    // the vertical style wins although a horizontal style of exactly 50 exists.
    const tabCASE kCases[] = {
        {"horizontalNear", 10.4, 1, 9},
        {"horizontalTie", 10.5, 1, 9},
        {"horizontalBeyond", 80, 1, 62},
        {"verticalNearer", 50, 2, 63},
        {"verticalStyleZeroNearer", 1.2, 2, 0},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel();
        for (int h = 1; h <= 63; ++h)
            model.sheet->features.push_back(Text("AB", TextPlace(0, 0, h, 2)));
        model.sheet->features.push_back(Text("A", TextPlace(0, 0, 15, 2, 0, 0, 1, 2)));
        // Vertical "A": style height = box height / 0.5.
        const double box = c.direction == 2 ? c.height / 2 : c.height;
        model.sheet->features.push_back(Text("A", TextPlace(0, 0, box, 2, 0, 0, 1, c.direction)));
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.store.TextStyles().size(), kMaxSxfTextStyles) << c.name;
        EXPECT_NEAR(out.store.TextStyles()[63].height, 30, kTol);
        // The new text is still stored as the 65th; a full table costs it only its own style.
        ASSERT_EQ(out.store.Texts().size(), 65u);
        EXPECT_EQ(out.store.Texts()[64].textStyle, c.style) << c.name;
    }
}

TEST(SxfReaderText, EmptyTextsAreNotStored)
{
    // Without characters there are no units to divide the box by, so neither text may leave a
    // style behind, whether its box has a width or not.
    const tagDRAWN out = Draw(SheetModel({Text("", TextPlace(0, 0, 3, 0)), Text("", TextPlace(0, 0, 3, 5))}));
    EXPECT_TRUE(out.store.Texts().empty());
    EXPECT_TRUE(out.store.TextStyles().empty());
    EXPECT_EQ(out.notes.Count("sxf: empty text"), 2);
}

}  // namespace
