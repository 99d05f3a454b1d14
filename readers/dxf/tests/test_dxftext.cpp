// DXF text values (UTF-8 or code page 932, escapes, %% codes), MTEXT codes, text styles and the
// TEXT and MTEXT conversions.
#include <gtest/gtest.h>

#include <cmath>

#include "dxfrun.h"
#include "readers/dxf/dxfconvert.h"

namespace {

// Follows text from a file's raw bytes to the record in the store. DecodeDxfString makes UTF-8 of
// a value and resolves its escapes, StripMTextCodes then removes the formatting of MTEXT, and
// TextStyleFor finds or appends the style whose index the text record holds. The early tests call
// these functions directly; the later ones send whole entities through RunEntities or ReadDxfBytes
// and check content, angle, alignment and line pitch. A line pitch of 0 goes with several lines,
// -1 with a single one.
TEST(DxfText, DecodeString)
{
    // An escape takes exactly four hexadecimal digits, so \U+65E5B is U+65E5 followed by a plain
    // B. The letter of a %% code may have either case, and three percent signs give one. A caret
    // code is the letter's value less 64: J is 74 and gives 10, the line feed. Small letters do
    // not form one, so y^j stays as it is.
    const struct {
        const char* raw;
        const char* text;
    } rows[] = {
        {"plain", "plain"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "日本"},          // valid UTF-8 stays
        {"\x93\xFA\x96\x7B", "日本"},                  // code page 932
        {"\x83\x5C\x83\x74\x83\x67", "ソフト"},        // second byte 0x5C is not a backslash
        {"A\\U+65E5B", "A日B"},
        {"\\U+00b0", "°"},
        {"\\U+65E", "\\U+65E"},                        // three digits: unchanged
        {"\\U+ZZZZ", "\\U+ZZZZ"},
        {"30%%d", "30°"},
        {"%%p0.5 %%C10", "±0.5 ⌀10"},
        {"%%D%%P%%c", "°±⌀"},
        {"100%%%", "100%"},
        {"%%uunder%%u %%oover", "under over"},
        {"%%\xE6\x97\xA5x", "x"},                      // a removed code takes its whole character
        {"50%", "50%"},
        {"%%", "%%"},
        {"Xxp^JXxp", "Xxp\r\nXxp"},                   // caret codes: a line break, a tab, the rest spaces
        {"a^Ib^Mc^@d", "a\tb c d"},
        {"2^ 3", "2^3"},                                 // "^ " is the caret
        {"x^2 y^j", "x^2 y^j"},                          // not a control character
        {"end^", "end^"},
    };
    // No header was read into this state, so bytes that are not UTF-8 are taken as code page 932.
    tagDXFRUN run;
    for (const auto& row : rows)
        EXPECT_EQ(DecodeDxfString(run.state, row.raw), row.text) << row.raw;
}

// Texts that are not UTF-8 follow the header's code page; without one, or where the bytes do
// not fit it, they are code page 932 as before.
TEST(DxfText, CodePageOfTheHeader)
{
    // The byte B0 shows the difference: a degree sign in 1252, a half-width long vowel mark in
    // 932. In bytes_do_not_fit the whole text falls back to 932, where 81 40 is the wide space.
    // The literal is split there so that the A is not read as another digit of the escape.
    const struct {
        const char* name;
        const char* codePage;  // null: no $DWGCODEPAGE
        const char* raw;
        const char* text;
    } rows[] = {
        {"western", "ANSI_1252", "108\xB0", "108°"},
        {"lower_case_name", "ansi_1252", "caf\xE9", "café"},
        {"central_european", "ANSI_1250", "\x8A\xB9", "Šą"},
        {"cyrillic", "ANSI_1251", "\xC0\xE1", "Аб"},
        {"thai", "ANSI_874", "\xA1", "ก"},
        {"simplified_chinese", "ANSI_936", "\xD6\xD0", "中"},
        {"korean", "ANSI_949", "\xC7\xD1", "한"},
        {"traditional_chinese", "ANSI_950", "\xA4\xA4", "中"},
        {"japanese", "ANSI_932", "\x93\xFA\x96\x7B", "日本"},
        {"undeclared", nullptr, "108\xB0", "108ｰ"},
        {"utf8_stays", "ANSI_1252", "108°", "108°"},
        {"bytes_do_not_fit", "ANSI_1252", "\x81\x40" "A", "　A"},  // 0x81 is no character of 1252
        {"unknown_number", "ANSI_99999", "\x93\xFA", "日"},
        {"not_ansi", "DOS850", "\x93\xFA", "日"},
    };
    for (const auto& row : rows) {
        std::string groups = "0=SECTION|2=HEADER|9=$ACADVER|1=AC1015|";
        if (row.codePage)
            groups += std::string("9=$DWGCODEPAGE|3=") + row.codePage + "|";
        // The text follows the header, as its code page has to be known before the value is
        // decoded.
        groups += std::string("0=ENDSEC|0=SECTION|2=ENTITIES|0=TEXT|8=0|10=0|20=0|40=2|1=") + row.raw + "|0=ENDSEC|0=EOF";
        tagDXFREAD read;
        ReadDxfBytes(read, DxfText(groups));
        // An unknown or unsuitable code page is no reason to fail the load.
        ASSERT_EQ(read.status, ELoadStatus::Ok) << row.name;
        ASSERT_EQ(read.store.Texts().size(), 1u) << row.name;
        EXPECT_EQ(read.store.Texts()[0].text, row.text) << row.name;
    }
}

TEST(DxfText, StripMTextCodes)
{
    // A break at the very end is dropped when it is the only one, so "Hello\P" is a single line,
    // but "A\PB\P" keeps both. In a stacked fraction ^ and # become a slash, and one without its
    // semicolon runs to the end of the text. Other codes with arguments also run up to the
    // semicolon; "\Wno end" has none and takes everything with it. A lone backslash at the end
    // stays.
    const struct {
        const char* in;
        const char* out;
        bool hasBreak;
    } rows[] = {
        {"Hello\\PWorld", "Hello\r\nWorld", true},
        {"\\fArial|b0|i0;Hello\\PWorld", "Hello\r\nWorld", true},
        {"{Hello}\\PWorld", "Hello\r\nWorld", true},
        {"{\\H2.5x;\\C1;Hello}\\PWorld", "Hello\r\nWorld", true},
        {"Hello\\P", "Hello", false},
        {"A\\PB\\P", "A\r\nB\r\n", true},
        {"\\LUnder\\l \\OOver\\o a\\~b", "Under Over ab", false},
        {"\\{x\\}", "{x}", false},
        {"\\S1/2;", "1/2", false},
        {"\\S1^2; \\S3#4;\\S5/", "1/2 3/45/", false},
        {"\\pxqc;Centred \\pi-1,l2;item", "Centred item", false},
        {"\\KStruck\\k", "Struck", false},
        {"\\Wno end", "", false},
        {"tail\\", "tail\\", false},
        {"日本\\P語", "日本\r\n語", true},
    };
    for (const auto& row : rows) {
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // it unset.
        bool hasBreak = !row.hasBreak;
        EXPECT_EQ(StripMTextCodes(row.in, hasBreak), row.out) << row.in;
        EXPECT_EQ(hasBreak, row.hasBreak) << row.in;
    }
}

TEST(DxfText, StripTrailingBlanks)
{
    // The wide space U+3000 counts as a blank too, also when mixed with ordinary ones; blanks
    // between letters stay.
    EXPECT_EQ(StripTrailingBlanks("ab 　 "), "ab");
    EXPECT_EQ(StripTrailingBlanks(" 　"), "");
    EXPECT_EQ(StripTrailingBlanks("a b"), "a b");
}

TEST(DxfText, TextHeights)
{
    tagDXFRUN run;
    // Of the four texts two remain: the height 0.04 is too small to draw, and the last one
    // consists of blanks.
    RunEntities(run,
                "0=TEXT|8=0|10=1|20=2|40=0.04|1=small|0=TEXT|8=0|10=1|20=2|40=0.06|1=kept|"
                "0=TEXT|8=0|10=0|20=0|40=0.0601|1=same|0=TEXT|8=0|10=0|20=0|40=2.5|1=  |0=EOF");
    ASSERT_EQ(run.store.Texts().size(), 2u);
    const tagDRAWTEXT& t = run.store.Texts()[0];
    EXPECT_EQ(t.text, "kept");
    EXPECT_EQ(t.layer, -1);
    EXPECT_EQ(t.vAlign, kAlignBottom);
    EXPECT_EQ(t.hAlign, kAlignLeft);
    EXPECT_EQ(t.linePitch, -1);
    ASSERT_EQ(run.store.TextStyles().size(), 1u);  // the blank text appends no style either
    EXPECT_DOUBLE_EQ(run.store.TextStyles()[0].height, 0.09375);  // the cell of capitals 0.06 tall
    // The height 0.0601 differs too little from 0.06 for a style of its own, so both texts share
    // the first one.
    EXPECT_EQ(run.store.Texts()[1].textStyle, 0);
}

// The DXF height is the capitals' height, the store's the cell's (1.5625 times it); the width
// follows the text's width factor, else its style's.
TEST(DxfText, CapHeightAndWidthFactor)
{
    // The height 4 gives a cell of 4 * 1.5625 = 6.25, and the width is that times the factor:
    // 3.125 for 0.5, and 5 for the style's 0.8. A factor of 0 or an unknown style counts as 1. The
    // absurd factor is held at 100, which gives 625.
    const struct {
        const char* name;
        const char* groups;
        double height;
        double width;
    } rows[] = {
        {"plain", "40=4|1=x", 6.25, 6.25},
        {"own_factor", "40=4|41=0.5|1=x", 6.25, 3.125},
        {"style_factor", "40=4|7=NARROW|1=x", 6.25, 5},
        {"own_beats_style", "40=4|7=NARROW|41=2|1=x", 6.25, 12.5},
        {"unknown_style", "40=4|7=NONE|1=x", 6.25, 6.25},
        {"zero_factor", "40=4|41=0|1=x", 6.25, 6.25},
        {"absurd_factor", "40=4|41=1e300|1=x", 6.25, 625},
    };
    for (const auto& row : rows) {
        tagDXFREAD read;
        // The style table stands before the entities, so NARROW is known when the text that names
        // it is converted.
        ReadDxfBytes(read, DxfText(std::string("0=SECTION|2=TABLES|0=TABLE|2=STYLE|0=STYLE|2=NARROW|70=0|41=0.8|"
                                               "0=ENDTAB|0=ENDSEC|0=SECTION|2=ENTITIES|0=TEXT|8=0|10=0|20=0|") +
                                   row.groups + "|0=ENDSEC|0=EOF"));
        ASSERT_EQ(read.store.Texts().size(), 1u) << row.name;
        const tagTEXTSTYLE& style = read.store.TextStyles()[read.store.Texts()[0].textStyle];
        EXPECT_DOUBLE_EQ(style.height, row.height) << row.name;
        EXPECT_DOUBLE_EQ(style.width, row.width) << row.name;
    }
}

TEST(DxfText, StyleScaling)
{
    // One store serves all calls below, so each expected index depends on the styles appended
    // before it.
    CDrawStore store;
    tagDXFXFORM half;
    half.scaleX = 0.5;
    half.scaleY = -2;
    // The height 3 becomes 1.5: it follows the factor 0.5 of x, not the 2 of y.
    EXPECT_EQ(TextStyleFor(store, 3, half, kTextKindHorizontal), 0);
    EXPECT_DOUBLE_EQ(store.TextStyles()[0].height, 1.5 * 1.5625);
    tagDXFXFORM tiny;
    tiny.scaleX = tiny.scaleY = 0.01;
    EXPECT_EQ(TextStyleFor(store, 3, tiny, kTextKindHorizontal), 1);  // 0.03 is below 0.1: h itself
    EXPECT_DOUBLE_EQ(store.TextStyles()[1].height, 3 * 1.5625);
    // The kind is part of a style's identity: the same height as vertical text needs a new style.
    EXPECT_EQ(TextStyleFor(store, 3, tiny, kTextKindVertical), 2);
    EXPECT_EQ(TextStyleFor(store, 1.49, tagDXFXFORM{}, kTextKindHorizontal), 0);  // the same cell to 0.1
    // A height that is not a number gives no style.
    EXPECT_FALSE(TextStyleFor(store, std::nan(""), tagDXFXFORM{}, kTextKindHorizontal));
    // These heights lie far enough apart to need a style each. Three styles exist already, so 253
    // more fill the list and the rest add nothing.
    for (int i = 0; i < 300; ++i)
        TextStyleFor(store, 10 + i, tagDXFXFORM{}, kTextKindHorizontal);
    EXPECT_EQ(store.TextStyles().size(), 256u);
    // With the list full, a new height gets the last style instead of failing.
    EXPECT_EQ(TextStyleFor(store, 1000, tagDXFXFORM{}, kTextKindHorizontal), 255);
}

TEST(DxfText, TextAnglesAndVerticalStyles)
{
    // A style that is vertical by its flags takes 90 off the angle, 30 becoming -60, while one
    // vertical by its font leaves it alone. Mirroring turns 30 into 180 - 30 = 150. For MTEXT a
    // group 50 beats the direction in 11 and 21, even when it is 0, and full turns are removed:
    // 450 is 90. In mtextvertical both 72=7 and the style ask for vertical text, yet the 90
    // degrees come off once.
    const struct {
        const char* name;
        const char* groups;
        double angle;
        uint8_t kind;
    } rows[] = {
        {"plain", "0=TEXT|8=0|10=0|20=0|40=2|50=30|1=x", 30, kTextKindHorizontal},
        {"byflags", "0=TEXT|8=0|10=0|20=0|40=2|50=30|7=TATE|1=x", -60, kTextKindVertical},
        {"byfont", "0=TEXT|8=0|10=0|20=0|40=2|7=ATFONT|1=x", 0, kTextKindVertical},
        {"mirrored", "0=TEXT|8=0|10=0|20=0|40=2|50=30|210=0|220=0|230=-1|1=x", 150, kTextKindHorizontal},
        {"attrib", "0=ATTRIB|8=0|10=0|20=0|40=2|50=10|1=x", 10, kTextKindHorizontal},
        {"mtextdegrees", "0=MTEXT|8=0|10=0|20=0|40=2|71=1|50=90|1=x", 90, kTextKindHorizontal},
        {"mtextdegreesover360", "0=MTEXT|8=0|10=0|20=0|40=2|71=1|50=450|1=x", 90, kTextKindHorizontal},
        {"mtextdirection", "0=MTEXT|8=0|10=0|20=0|40=2|71=1|11=0|21=-1|1=x", -90, kTextKindHorizontal},
        {"mtextrotationfirst", "0=MTEXT|8=0|10=0|20=0|40=2|71=1|50=0|11=0|21=1|1=x", 0, kTextKindHorizontal},
        {"mtextdown", "0=MTEXT|8=0|10=0|20=0|40=2|71=1|72=3|1=x", -90, kTextKindHorizontal},
        {"mtextvertical", "0=MTEXT|8=0|10=0|20=0|40=2|71=1|72=7|7=TATE|1=x", -90, kTextKindVertical},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        // No TABLES section is read here, so the styles are put into the state by hand, before the
        // entities that name them.
        run.state.verticalStyles.push_back({kDxfVerticalByFlags, "TATE"});
        run.state.verticalStyles.push_back({kDxfVerticalByFont, "ATFONT"});
        RunEntities(run, std::string(row.groups) + "|0=EOF");
        ASSERT_EQ(run.store.Texts().size(), 1u) << row.name;
        const tagDRAWTEXT& t = run.store.Texts()[0];
        EXPECT_NEAR(t.angle, row.angle, 1e-6) << row.name;
        EXPECT_EQ(run.store.TextStyles()[t.textStyle].kind, row.kind) << row.name;
        // Left to TEXT, because an MTEXT takes its alignment from its attachment in group 71.
        if (row.kind == kTextKindVertical && std::string_view(row.groups).starts_with("0=TEXT")) {
            EXPECT_EQ(t.vAlign, kAlignMiddle) << row.name;
        }
    }
}

TEST(DxfText, MText)
{
    // Group 71 counts the attachment points row by row from the top left: 5 is the middle of the
    // centre column, 7 the bottom left, 9 the bottom right. A number outside, such as 12, is
    // treated as 1. Text chunks in group 3 come before the final group 1, and a 3 after it is
    // ignored. In splitcp932 one character is cut across two chunks, so they must be joined before
    // they are decoded.
    const struct {
        const char* name;
        const char* groups;
        const char* text;
        uint8_t hAlign;
        uint8_t vAlign;
        double linePitch;
    } rows[] = {
        {"paragraphs", "71=1|1=Hello\\PWorld", "Hello\r\nWorld", kAlignLeft, kAlignTop, 0},
        {"font", "71=5|1=\\fArial;Hello\\PWorld", "Hello\r\nWorld", kAlignCentre, kAlignMiddle, 0},
        {"braces", "71=9|1={Hello}\\PWorld", "Hello\r\nWorld", kAlignRight, kAlignBottom, 0},
        {"trailingbreak", "71=7|1=Hello\\P", "Hello", kAlignLeft, kAlignBottom, -1},
        {"chunks", "71=1|3=AB|3=CD|1=EF|3=GH", "ABCDEF", kAlignLeft, kAlignTop, -1},
        {"splitcp932", "71=1|3=\x93|1=\xFA", "日", kAlignLeft, kAlignTop, -1},
        {"badattachment", "71=12|1=x", "x", kAlignLeft, kAlignTop, -1},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string("0=MTEXT|8=0|10=1|20=2|40=2.5|") + row.groups + "|0=EOF");
        ASSERT_EQ(run.store.Texts().size(), 1u) << row.name;
        const tagDRAWTEXT& t = run.store.Texts()[0];
        EXPECT_EQ(t.text, row.text) << row.name;
        EXPECT_EQ(t.hAlign, row.hAlign) << row.name;
        EXPECT_EQ(t.vAlign, row.vAlign) << row.name;
        EXPECT_EQ(t.linePitch, row.linePitch) << row.name;
    }
    tagDXFRUN empty;
    // The first text is empty once its codes are gone; the second has no group 71. Neither is
    // drawn.
    RunEntities(empty, "0=MTEXT|8=0|10=1|20=2|40=2.5|71=1|1={\\fArial;}|0=MTEXT|8=0|10=1|20=2|40=2.5|1=x|0=EOF");
    EXPECT_TRUE(empty.store.Texts().empty());
}

// The groups after 101 belong to the embedded object (columns, frame): its 10 and 11 are not the
// text's position and direction.
TEST(DxfText, MTextEmbeddedObjectIsNotTheTextsOwn)
{
    // Values taken from the embedded object would show: its 20=0 would move the text off y = 2,
    // its 11 and 21 would turn it, and its 10=5 would shift x. The third row also has no group 1
    // of its own, so the chunk in group 3 must be enough for a text.
    const struct {
        const char* name;
        const char* groups;
        double x;
        double angle;
    } rows[] = {
        {"after_text", "1=abc|101=Embedded Object|70=1|10=1|20=0|11=1657|21=2717|40=86", 1, 0},
        {"own_direction_kept", "11=0|21=1|1=abc|101=Embedded Object|70=1|10=1|20=0|11=1|21=0", 1, 90},
        {"text_after_is_not_read", "3=ab|101=Embedded Object|1=zz|10=5|20=5", 1, 0},
    };
    for (const auto& row : rows) {
        tagDXFRUN run;
        RunEntities(run, std::string("0=MTEXT|8=0|10=1|20=2|40=2.5|71=1|") + row.groups + "|0=EOF");
        ASSERT_EQ(run.store.Texts().size(), 1u) << row.name;
        const tagDRAWTEXT& t = run.store.Texts()[0];
        EXPECT_DOUBLE_EQ(t.x, row.x) << row.name;
        EXPECT_DOUBLE_EQ(t.y, 2) << row.name;
        EXPECT_NEAR(t.angle, row.angle, 1e-6) << row.name;
        // The rows give different lengths, so the start they share is compared.
        EXPECT_EQ(t.text.substr(0, 2), "ab") << row.name;
    }
}

TEST(DxfText, CaretLineBreakMakesLines)
{
    // The caret code is resolved while the value is decoded, so a plain TEXT can have several
    // lines just like an MTEXT.
    for (const char* entity : {"0=TEXT|8=0|10=1|20=2|40=2.5|1=Xxp^JXxp", "0=MTEXT|8=0|10=1|20=2|40=2.5|71=1|1=Xxp^JXxp"}) {
        tagDXFRUN run;
        RunEntities(run, std::string(entity) + "|0=EOF");
        ASSERT_EQ(run.store.Texts().size(), 1u) << entity;
        EXPECT_EQ(run.store.Texts()[0].text, "Xxp\r\nXxp") << entity;
        EXPECT_EQ(run.store.Texts()[0].linePitch, 0) << entity;
    }
}

}  // namespace
