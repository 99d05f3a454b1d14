// JWW texts: anchor and angle, kinds, text style matching and adding, mirrored texts, and the
// frames of image references.
#include <gtest/gtest.h>

#include <optional>

#include "readers/jww/tests/jwwdocbuilder.h"

namespace {

using namespace jwwtest;

TEST(JwwConvertText, AnchorIsThePlacedCentreOfTheTextBox)
{
    CJwwDocBuilder b;
    // The base line runs from (0, 0) to (10, 0) with height 2, so the centre is (5, 1). Turned by
    // 90 that is (-1, 5), and moved by (100, 50) it is (99, 55). The second line of text does not
    // shift the anchor.
    b.Top(Moji(0, 0, 10, 0, 1, 2, 2, "ab\r\ncd", Data(0x31, 104)));
    const tagCONVERTED out = Convert(b.Doc(), Xform(1, 1, 90, 100, 50));
    ASSERT_EQ(out.status, ELoadStatus::Ok);
    ASSERT_EQ(out.store.Texts().size(), 1u);
    const tagDRAWTEXT& t = out.store.Texts()[0];
    EXPECT_NEAR(t.x, 99, kTol);
    EXPECT_NEAR(t.y, 55, kTol);
    EXPECT_NEAR(t.angle, 90, kTol);
    EXPECT_EQ(t.text, "ab\r\ncd");
    EXPECT_EQ(t.layer, 0x31);
    EXPECT_EQ(t.colour, 0);  // SXF colour 104 through the map
    // Text type 1 uses the first header style, so the style index is the type less one.
    EXPECT_EQ(t.textStyle, 0);
    EXPECT_EQ(t.hAlign, kAlignCentre);
    EXPECT_EQ(t.vAlign, kAlignMiddle);
    EXPECT_EQ(t.linePitch, -1);
}

TEST(JwwConvertText, VerticalTextIsMeasuredByItsWidth)
{
    // '@' fonts and flag 0x20 both make a column; its line height is the width.
    tagJWWMOJI byFont = Moji(0, 0, 0, -10, 0, 3, 5, "縦");
    byFont.font = "@ＭＳ 明朝";
    // The second text keeps its plain font and carries just the flag, so each of the two signs is
    // tested without the other.
    const tagJWWMOJI byFlag = Moji(0, 0, 0, -10, 0, 3, 5, "縦", Data(0, 1, 1, 0x20));
    for (const tagJWWMOJI& moji : {byFont, byFlag}) {
        CJwwDocBuilder b;
        b.Top(moji);
        const tagCONVERTED out = Convert(b.Doc());
        ASSERT_EQ(out.store.Texts().size(), 1u);
        const tagDRAWTEXT& t = out.store.Texts()[0];
        // The base line runs down from (0, 0) to (0, -10), so its middle is (0, -5) and its left
        // side faces +x. The shift is half the width, 3 / 2 = 1.5; half the height would give 2.5.
        EXPECT_NEAR(t.x, 1.5, kTol);
        EXPECT_NEAR(t.y, -5, kTol);
        EXPECT_NEAR(t.angle, 270, kTol);
        // The ten header styles take indices 0 to 9, so the column style added for this text gets
        // index 10.
        ASSERT_EQ(out.store.TextStyles().size(), 11u);
        EXPECT_EQ(t.textStyle, 10);
        EXPECT_EQ(out.store.TextStyles()[10].kind, kTextKindVertical);
    }
}

// The store's styles after the ten header sizes, with the text's kind and sizes.
struct tabTEXTCASE {
    const char* name;
    uint32_t type;
    bool vertical;
    // The insert uses this factor in both x and y.
    double insertScale;
    std::vector<tagTEXTSTYLE> extraStyles;  // appended after the header's ten
    int style;                              // the style the text gets
    size_t styleCount;                      // the table's size afterwards
};

TEST(JwwConvertText, StyleIsUsedMatchedAddedOrNearest)
{
    // The insert doubles 3.2 to 6.4. In the row that expects a match, kVertical is appended first
    // at index 10 and this style second at index 11.
    const tagTEXTSTYLE kTwiceStyle2{6.4, 0, 6.4, kTextKindHorizontal};
    const tagTEXTSTYLE kVertical{3.2, 0, 3.2, kTextKindVertical};
    // With the ten header styles this makes 64, the size at which the table takes no more. The
    // size of 50 is far from the 6.4 being looked for, so the nearest style has to be found among
    // the header's own.
    const std::vector<tagTEXTSTYLE> kFull(54, {50, 0, 50, kTextKindHorizontal});
    // Type 10003 loses its 10000 and is read as type 3. Type 259 is 256 + 3 and wraps to type 3 as
    // well, so both get style 2. Type 0 names no header style and brings its own sizes, so it adds
    // a style while there is room.
    const tabTEXTCASE kCases[] = {
        {"type 3 unscaled", 3, false, 1, {}, 2, 10},
        {"type 10003 is type 3", 10003, false, 1, {}, 2, 10},
        {"type 259 wraps to style 2", 259, false, 1, {}, 2, 10},
        {"type 3 scaled 2 matches", 3, false, 2, {kVertical, kTwiceStyle2}, 11, 12},
        {"type 3 scaled 2 takes the nearest height", 3, false, 2, {}, 5, 10},
        {"type 0 scaled 2 adds a style", 0, false, 2, {}, 10, 11},
        {"type 0 unscaled adds its own sizes", 0, false, 1, {}, 10, 11},
        {"type 0 with a full table takes the nearest", 0, false, 2, kFull, 5, 64},
        {"vertical type 3 matches the swapped style", 3, true, 1, {kVertical}, 10, 11},
        {"vertical with a full table starts from style 0", 3, true, 1, kFull, 0, 64},
        {"vertical nearest among columns", 3, true, 2,
         [&] {
             // The one column among the 54 sits at offset 40, which is index 50 behind the ten
             // header styles. It is chosen although horizontal styles are there too, so the kind
             // counts before the size.
             std::vector<tagTEXTSTYLE> v = kFull;
             v[40] = {7, 0, 7, kTextKindVertical};
             return v;
         }(),
         50, 64},
    };
    for (const tabTEXTCASE& c : kCases) {
        CJwwDocBuilder b;
        // The text is wrapped in a block so that its scale comes from the insert while the top
        // placement stays plain.
        b.Define(1, {b.Add(Moji(0, 0, 10, 0, c.type, 3.2, 3.2, "A", Data(0, 1, 1, c.vertical ? 0x20 : 0)))});
        b.Top(Insert(1, 0, 0, c.insertScale, c.insertScale));
        // The styles must be in the store before Convert runs, and in table order, because the
        // expected style numbers are positions in this list.
        CDrawStore store = HeaderStore();
        for (const tagTEXTSTYLE& s : c.extraStyles)
            store.AddTextStyle(s);
        const tagCONVERTED out = Convert(b.Doc(), MakeJwwTopTransform({0, 0}), store);
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.name;
        ASSERT_EQ(out.store.Texts().size(), 1u) << c.name;
        EXPECT_EQ(out.store.Texts()[0].textStyle, c.style) << c.name;
        // The count tells a match from an addition: a reused or nearest style leaves the table as
        // long as it was.
        EXPECT_EQ(out.store.TextStyles().size(), c.styleCount) << c.name;
    }
}

TEST(JwwConvertText, AddedStyleHoldsTheScaledSizesAndIsReused)
{
    CJwwDocBuilder b;
    // Type 0 makes the text bring its own width, height and spacing. Three different numbers are
    // used so that a mix-up of the fields would show.
    tagJWWMOJI moji = Moji(0, 0, 10, 0, 0, 3, 4, "A");
    moji.spacing = 0.5;
    b.Define(1, {b.Add(moji), b.Add(moji)});
    // One factor of 2 serves for the three sizes: 3 becomes 6, 4 becomes 8 and 0.5 becomes 1. The
    // y scale of -1.5 does not enter; it would have made the height 6.
    b.Top(Insert(1, 0, 0, 2, -1.5));
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.store.TextStyles().size(), 11u);
    const tagTEXTSTYLE& s = out.store.TextStyles()[10];
    EXPECT_NEAR(s.width, 6, 1e-12);
    EXPECT_NEAR(s.height, 8, 1e-12);
    EXPECT_NEAR(s.spacing, 1, 1e-12);
    ASSERT_EQ(out.store.Texts().size(), 2u);
    // Both texts ask for the same sizes, so the second finds the style that the first one added,
    // and the table stays at 11.
    EXPECT_EQ(out.store.Texts()[1].textStyle, 10);
}

TEST(JwwConvertText, StyleBeyondTheTableFailsTheConversion)
{
    // Type 11 would need an eleventh header style. Type 256 has a zero low byte, yet it is refused
    // and not treated as type 0 with sizes of its own.
    for (uint32_t type : {11u, 256u}) {
        CJwwDocBuilder b;
        b.Top(Moji(0, 0, 10, 0, type, 2, 2, "A"));
        EXPECT_EQ(Convert(b.Doc()).status, ELoadStatus::BadValue) << type;
    }
}

TEST(JwwConvertText, MirroredTextIsTurnedToReadForwards)
{
    CJwwDocBuilder b;
    b.Top(Moji(0, 0, 10, 0, 1, 2, 2, "AB"));
    // The centre (5, 1) is mirrored to (-5, 1). The mirrored base line points to 180 degrees,
    // which would put the letters upside down, so the angle expected is 0.
    const tagCONVERTED out = Convert(b.Doc(), Xform(-1, 1));
    ASSERT_EQ(out.store.Texts().size(), 1u);
    const tagDRAWTEXT& t = out.store.Texts()[0];
    EXPECT_NEAR(t.x, -5, kTol);
    EXPECT_NEAR(t.y, 1, kTol);
    EXPECT_NEAR(t.angle, 0, kTol);
}

TEST(JwwConvertText, ImageReferenceDrawsItsFrame)
{
    struct tabCASE {
        const char* text;
        std::optional<std::array<tagBPOINT, 4>> frame;  // the first four corners; none: nothing drawn
    };
    // A missing height repeats the width, so 100 alone gives a square. In the third row the last
    // number turns the 100 by 50 frame by 90 degrees about (20, 30): corner (120, 80) lies (100,
    // 50) away, which turns to (-50, 100) and gives (-30, 130). The rows without a frame lack an
    // extension, a width or a name, or have a width that is not a finite number.
    const tabCASE kCases[] = {
        {"^@BMpicture.bmp,100", {{{{20, 30}, {120, 30}, {120, 130}, {20, 130}}}}},
        {"^@BMdir/picture.bmp,100,50", {{{{20, 30}, {120, 30}, {120, 80}, {20, 80}}}}},
        {"^@BMpicture.bmp, 100,50,0,0,1,90", {{{{20, 30}, {20, 130}, {-30, 130}, {-30, 30}}}}},
        {"^@BMpicture,100,50", std::nullopt},
        {"^@BMpicture.bmp", std::nullopt},
        {"^@BM,100,50", std::nullopt},
        {"^@BMpicture.bmp,", std::nullopt},
        {"^@BMpicture.bmp,x100", std::nullopt},
        {"^@BMpicture.bmp,nan", std::nullopt},
    };
    for (const tabCASE& c : kCases) {
        CJwwDocBuilder b;
        // The start point (5, 10) doubled and moved by (10, 10) is (20, 30). The frame hangs on
        // this start point, not on the centre that ordinary texts use.
        b.Top(Moji(5, 10, 6, 10, 1, 2, 2, c.text, Data(0x44, 3, 5)));
        // Placed at (20, 30): the block's scale and turn move the frame but do not size it.
        const tagCONVERTED out = Convert(b.Doc(), Xform(2, 2, 0, 10, 10));
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.text;
        // A reference that cannot be drawn must not fall back to showing its raw text, so this
        // holds for the rows without a frame too.
        EXPECT_TRUE(out.store.Texts().empty()) << c.text;
        if (!c.frame) {
            EXPECT_TRUE(out.store.Polys().empty()) << c.text;
            continue;
        }
        ASSERT_EQ(out.store.Polys().size(), 1u) << c.text;
        const tagDRAWPOLY& poly = out.store.Polys()[0];
        EXPECT_EQ(poly.layer, 0x44);
        EXPECT_EQ(poly.lineStyle, 0);
        EXPECT_EQ(poly.colour, 6);
        const std::span<const tagBPOINT> points = out.store.GetPolyPoints(poly);
        // The outline is closed by repeating its first corner as a fifth point, which is why the
        // loop compares with index i % 4.
        ASSERT_EQ(points.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(points[i].x, (*c.frame)[i % 4].x, kTol) << c.text << " " << i;
            EXPECT_NEAR(points[i].y, (*c.frame)[i % 4].y, kTol) << c.text << " " << i;
        }
    }
}

TEST(JwwConvertText, TextWithAnUnmappedColourIsSkipped)
{
    CJwwDocBuilder b;
    // Colours 9 and 99 have no entry in the map and colour 8 has one. The second record shows that
    // an image reference is dropped for its colour in the same way as a text.
    b.Top(Moji(0, 0, 10, 0, 1, 2, 2, "A", Data(0, 9)));
    b.Top(Moji(0, 0, 10, 0, 1, 2, 2, "^@BMpicture.bmp,100", Data(0, 99)));
    b.Top(Moji(0, 0, 10, 0, 1, 2, 2, "B", Data(0, 8, 25)));  // the line type is not used
    const tagCONVERTED out = Convert(b.Doc());
    ASSERT_EQ(out.store.Texts().size(), 1u);
    EXPECT_EQ(out.store.Texts()[0].text, "B");
    EXPECT_TRUE(out.store.Polys().empty());
    EXPECT_EQ(out.notes.Count("jww.unmapped-attribute"), 2);
}

}  // namespace
