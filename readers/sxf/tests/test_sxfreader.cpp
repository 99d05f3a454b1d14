// The SXF reader's header values, tables (palette, layers, line types), sheet and entry point.
#include "readers/sxf/sxfreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/common/standardpalette.h"
#include "readers/sxf/tests/sxfdrawmodel.h"

namespace {

using namespace sxfdrawtest;

// The title is the text after "_Ver" with a slash added: "SCADEC_API_Ver3.10" gives "3.10/", and
// nothing after the marker gives "/". Without the marker, or with it at the very start as in
// "_Ver2.0", the title is empty. The originator joins author and organisation with @ only when
// both are present.
TEST(SxfReader, HeaderValues)
{
    struct tabCASE {
        const char* version;
        const char* author;
        const char* organisation;
        const char* title;
        const char* originator;
    };
    const tabCASE kCases[] = {
        {"SCADEC_API_Ver3.10", "a", "o", "3.10/", "a@o"},
        {"SCADEC_API_Ver3.0", "a", "", "3.0/", "a"},
        {"SCADEC_API", "", "o", "", "o"},
        {"_Ver2.0", "", "", "", ""},
        {"X_Ver", "", "", "/", ""},
        {"", "担当", "組織", "", "担当@組織"},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel();
        model.header.version = c.version;
        model.header.author = c.author;
        model.header.organisation = c.organisation;
        model.header.comment = "CAD 1";
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.status, ELoadStatus::Ok);
        EXPECT_EQ(out.store.m_strVersion, c.version);
        EXPECT_EQ(out.store.m_strTitle, c.title) << c.version;
        EXPECT_EQ(out.store.m_strOriginator, c.originator) << c.author << "/" << c.organisation;
        EXPECT_EQ(out.store.m_strComment, "CAD 1");
    }
}

TEST(SxfReader, PaletteHoldsTheSxfColoursAndTheUserColours)
{
    tagSXFMODEL model = SheetModel();
    model.tables.userColours = {{255, 128, 0}, {1, 2, 3}};
    const tagDRAWN out = Draw(std::move(model));
    // Colours are held with red in the lowest byte, so 0x0000FF is red. The user colour {255, 128,
    // 0} becomes 0x0080FF in the same way.
    const uint32_t kSxf[16] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
                               0x9900CC, 0x3399CC, 0x0099FF, 0x99CC99, 0xFF9900, 0xFF3399, 0xCCCCCC, 0x999999};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out.store.m_clrPalette[i], kSxf[i]) << i;
    // User colours start right after the 16 fixed ones: code 17 is slot 16. Slots past the last
    // user colour keep the standard palette.
    EXPECT_EQ(out.store.m_clrPalette[16], 0x0080FFu);
    EXPECT_EQ(out.store.m_clrPalette[17], 0x030201u);
    EXPECT_EQ(out.store.m_clrPalette[18], tabSTANDARDPALETTE[18]);
    EXPECT_EQ(out.store.m_nPaletteCount, 256);

    // The background's colour is complemented after the tables.
    CDrawStore store;
    // Equal to slot 3, which must turn into its complement 0x00FFFF. If that were done before the
    // SXF colours were written, they would overwrite it and the lines would vanish into the
    // background.
    store.m_options.clrBackground = 0xFF0000;
    CSxfLibrary library;
    library.OpenModel(SheetModel());
    ASSERT_EQ(ReadSxfLibrary(library, {}, store, nullptr), ELoadStatus::Ok);
    EXPECT_EQ(store.m_clrPalette[3], 0x00FFFFu);
}

// File codes count from 1 and the store from 0, so layer 3 becomes 2 and colour 17 becomes 16. A
// code outside 1 to 256 falls back to 0 with a note, and the line is still drawn. Line types go
// through the style table instead; 33 and -1 are out of range, while 16 merely has no style and
// gives 0.
TEST(SxfReader, ColourLayerAndLineTypeCodesWithTheirGuards)
{
    struct tabCASE {
        tagSXFATTR attr;
        int refLayer;  // -1: drawn on the sheet
        int layer;
        int colour;
        int lineStyle;
        const char* note;
    };
    // The last three rows draw through a sub-figure. A placement layer of 0 leaves the member its
    // own layer, 2 giving 1, while any other replaces it: 5 gives 4, and 7 gives 6 even where the
    // member's own layer 0 would be out of range.
    const tabCASE kCases[] = {
        {{1, 1, 1, 0}, -1, 0, 0, 0, nullptr},
        {{3, 17, 2, 0}, -1, 2, 16, 2, nullptr},
        {{256, 256, 15, 0}, -1, 255, 255, 14, nullptr},
        {{0, 2, 1, 0}, -1, 0, 1, 0, "sxf: layer out of range"},
        {{257, 2, 1, 0}, -1, 0, 1, 0, "sxf: layer out of range"},
        {{2, 0, 1, 0}, -1, 1, 0, 0, "sxf: colour out of range"},
        {{2, 300, 1, 0}, -1, 1, 0, 0, "sxf: colour out of range"},
        {{2, 2, 33, 0}, -1, 1, 1, 0, "sxf: line type out of range"},
        {{2, 2, -1, 0}, -1, 1, 1, 0, "sxf: line type out of range"},
        {{2, 2, 16, 0}, -1, 1, 1, 0, nullptr},
        {{2, 2, 1, 0}, 0, 1, 1, 0, nullptr},
        {{2, 2, 1, 0}, 5, 4, 1, 0, nullptr},
        {{0, 2, 1, 0}, 7, 6, 1, 0, nullptr},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel();
        // The three predefined types used by the valid rows have to be declared in the table for
        // the reader to map them.
        model.tables.preFonts = {1, 2, 15};
        if (c.refLayer < 0) {
            model.sheet->features = {Line(0, 0, 1, 0, c.attr)};
        } else {
            AddSubfigure(model, "A", {Line(0, 0, 1, 0, c.attr)});
            model.sheet->features = {Locate("A", 0, 0, 0, 1, 1, c.refLayer)};
        }
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.store.Lines().size(), 1u);
        const tagDRAWLINE& line = out.store.Lines()[0];
        EXPECT_EQ(line.layer, c.layer) << c.attr.layer << " ref " << c.refLayer;
        EXPECT_EQ(line.colour, c.colour) << c.attr.colour;
        EXPECT_EQ(line.lineStyle, c.lineStyle) << c.attr.lineType;
        // A row without a note name does not check the notes at all.
        if (c.note) {
            EXPECT_EQ(out.notes.Count(c.note), 1) << c.note;
        }
    }
}

TEST(SxfReader, LayerFlagsFollowTheLayerTableAndGroupsAreShown)
{
    tagSXFMODEL model = SheetModel();
    // The table is longer than the 256 flags. The entries from 256 on are hidden, so if they
    // wrapped round, flag 0 would be cleared and the check for 1 below would fail.
    for (int i = 0; i < 300; ++i)
        model.tables.layers.push_back({std::to_string(i), i == 1 || i == 255 || i >= 256 ? 0 : 1});
    const tagDRAWN out = Draw(std::move(model));
    EXPECT_EQ(out.store.m_layerVisible[0], 1);
    EXPECT_EQ(out.store.m_layerVisible[1], 0);
    EXPECT_EQ(out.store.m_layerVisible[2], 1);
    EXPECT_EQ(out.store.m_layerVisible[254], 1);
    EXPECT_EQ(out.store.m_layerVisible[255], 0);
    for (uint8_t flag : out.store.m_groupVisible)
        EXPECT_EQ(flag, 1);

    tagSXFMODEL few = SheetModel();
    few.tables.layers = {{"a", 0}};
    const tagDRAWN one = Draw(std::move(few));
    EXPECT_EQ(one.store.m_layerVisible[0], 0);
    EXPECT_EQ(one.store.m_layerVisible[1], 0);  // undeclared layers keep the store's default
}

// A user font is matched by its segment count and then by the nearest first length, the earlier
// style winning a tie. With 4 segments, 50 lies midway between 40 and 60 and gives style 4; with 6
// segments, 30 is midway between 40 and 20 and gives style 6, and 20 fits both 9 and 10 and gives
// 9. A count with no built-in style, such as 3 or 0, gives style 0.
TEST(SxfReader, LineTypesMapOntoBuiltInStyles)
{
    // Indexed by code - 1. The order differs from that of the store's styles: code 2 is style 2,
    // but code 7 is style 1.
    const int kPredefined[15] = {0, 2, 3, 5, 7, 12, 1, 4, 6, 8, 10, 9, 11, 13, 14};
    struct tabUSER {
        int segment;
        double pitch;
        int style;
    };
    // Styles by segment count and first length: 2: 1, 2, 6 (styles 1 to 3); 4: 40, 60, 20 (4, 5,
    // 8); 6: 40, 60, 20, 20 (6, 7, 9, 10); 8: 20, 60, 20 (11 to 13); 10: 20 (14).
    const tabUSER kUser[] = {
        {2, 1.8, 2}, {2, 0.2, 1}, {2, 100, 3}, {4, 50, 4}, {4, 10, 8}, {6, 30, 6},
        {6, 20, 9},  {8, 100, 12}, {10, 1, 14}, {3, 5, 0},  {0, 0, 0},
    };
    tagSXFMODEL model = SheetModel();
    for (int code = 1; code <= 15; ++code) {
        model.tables.preFonts.push_back(code);
        model.sheet->features.push_back(Line(0, 0, 1, 0, Attr(1, 1, code)));
    }
    // The line types of user fonts start at 17, so the first row is reached as 17 and the eleventh
    // as 27. Only one pitch value is given whatever the segment count, since the match looks at
    // the first length.
    for (size_t i = 0; i < std::size(kUser); ++i) {
        model.tables.userFonts.push_back({"u", kUser[i].segment, {kUser[i].pitch}});
        model.sheet->features.push_back(Line(0, 0, 1, 0, Attr(1, 1, 17 + static_cast<int>(i))));
    }
    const tagDRAWN out = Draw(std::move(model));
    ASSERT_EQ(out.store.Lines().size(), 15 + std::size(kUser));
    for (int code = 1; code <= 15; ++code)
        EXPECT_EQ(out.store.Lines()[code - 1].lineStyle, kPredefined[code - 1]) << code;
    // Lines come out in the order in which they were added, so the user fonts follow the 15
    // predefined ones.
    for (size_t i = 0; i < std::size(kUser); ++i)
        EXPECT_EQ(out.store.Lines()[15 + i].lineStyle, kUser[i].style) << kUser[i].segment << " " << kUser[i].pitch;
}

// Orientation 0 swaps the sides for codes 0 to 4 and adds 5 to the paper code: code 3 gives paper
// 8 with 297 by 420. These codes need no written size, as the rows with zeros show. The free size
// 9 has paper code -1 and keeps its sides as written for either orientation.
TEST(SxfReader, SheetSizeGivesThePaperCodeAndExtents)
{
    struct tabCASE {
        int sizeCode;
        int orientation;
        int width;
        int height;
        int paper;
        double x2;
        double y2;
    };
    const tabCASE kCases[] = {
        {3, 0, 420, 297, 8, 297, 420}, {3, 1, 420, 297, 3, 420, 297}, {0, 1, 0, 0, 0, 1189, 841},
        {4, 0, 0, 0, 9, 210, 297},     {9, 1, 500, 300, -1, 500, 300}, {9, 0, 500, 300, -1, 500, 300},
    };
    for (const tabCASE& c : kCases) {
        tagSXFMODEL model = SheetModel();
        model.sheet->record = {"s", c.sizeCode, c.orientation, c.width, c.height};
        const tagDRAWN out = Draw(std::move(model));
        ASSERT_EQ(out.status, ELoadStatus::Ok);
        EXPECT_EQ(out.store.m_nPaperCode, c.paper) << c.sizeCode << "/" << c.orientation;
        EXPECT_DOUBLE_EQ(out.store.m_rcExtents.x1, 0);
        EXPECT_DOUBLE_EQ(out.store.m_rcExtents.y1, 0);
        EXPECT_DOUBLE_EQ(out.store.m_rcExtents.x2, c.x2);
        EXPECT_DOUBLE_EQ(out.store.m_rcExtents.y2, c.y2);
        // The first view is the whole sheet, so it must agree with the extents.
        EXPECT_DOUBLE_EQ(out.store.m_rcView.x2, c.x2);
        EXPECT_DOUBLE_EQ(out.store.m_rcView.y2, c.y2);
        EXPECT_DOUBLE_EQ(out.store.m_dScale, 1);
    }
}

// Sub-figures are drawn only through a placement on the sheet, so a model that holds nothing else
// has no drawing. ParseSfc accepts such a file, which leaves the refusal to the reader.
TEST(SxfReader, WithoutASheetTheLoadFails)
{
    tagSXFMODEL model;
    AddSubfigure(model, "A", {Line(0, 0, 1, 0)});
    const tagDRAWN out = Draw(std::move(model));
    EXPECT_EQ(out.status, ELoadStatus::BadValue);
    EXPECT_EQ(out.notes.Count("sxf: no sheet"), 1);
}

// Each item that must not be drawn has its own trace: the unplaced sub-figure would bring a line
// ending at x 9 and the composite curve one ending at x 7. The single record ending at x 5 shows
// that only the sheet's own line came through. The placement of a missing name is noted and
// skipped without failing the load.
TEST(SxfReader, KeptFeatureTypesAndUnplacedSubfigures)
{
    tagSXFFEATURE marker = Feature(tagSXFPOINTMARKER{Attr(), 1, 1, 1, 0, 1});
    tagSXFFEATURE hatch;
    hatch.type = ESxfFeature::ExternallyDefinedHatch;
    tagSXFMODEL model = SheetModel({marker, hatch, Line(0, 0, 5, 0), Locate("missing", 0, 0)});
    AddSubfigure(model, "unplaced", {Line(0, 0, 9, 9)});
    tagSXFCOMPOSITE& curve = model.composites.emplace_back();
    curve.features = {Line(0, 0, 7, 7)};
    const tagDRAWN out = Draw(std::move(model));
    ASSERT_EQ(out.status, ELoadStatus::Ok);
    ASSERT_EQ(out.store.GetRecordCount(), 1u);
    EXPECT_DOUBLE_EQ(out.store.Lines()[0].x2, 5);
    EXPECT_EQ(out.notes.Count("sxf: unknown sub-figure"), 1);
}

// Colour 2 and a portrait sheet of size 2 are chosen so that the expected values, colour 1 and
// paper code 7, come from the conversions and not from a plain copy.
constexpr const char* kSmallSfc =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n"
    "FILE_NAME('a.sfc','2024-1-1T0:0:0',('au'),('org'),'SCADEC_API_Ver3.30$$3.1','CAD X','');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
    "/*SXF\r\n#10 = line_feature('1','2','1','1','0.0','0.0','10.0','0.0')\r\nSXF*/\r\n"
    "/*SXF\r\n#20 = drawing_sheet_feature(\\'S\\','2','0','420','297')\r\nSXF*/\r\n"
    "/*SXF\r\n#30 = layer_feature(\\'L\\','1')\r\nSXF*/\r\n"
    "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

TEST(SxfReader, ReadSxfReadsTheWholeFileThroughTheLayer)
{
    const std::string text = kSmallSfc;
    CFileA file;
    file.OpenMemory(text.data(), text.size());
    file.Skip(10);  // the reader starts at the beginning whatever the position
    CDrawStore store;
    tagLOADNOTES notes;
    ASSERT_EQ(ReadSxf(file, ESxfMode::Sfc, store, &notes), ELoadStatus::Ok);
    EXPECT_FALSE(file.m_bLoadFailed);
    ASSERT_EQ(store.Lines().size(), 1u);
    EXPECT_EQ(store.Lines()[0].colour, 1);
    EXPECT_EQ(store.m_layerVisible[0], 1);
    EXPECT_EQ(store.m_strVersion, "SCADEC_API_Ver3.30");
    EXPECT_EQ(store.m_strTitle, "3.30/");
    EXPECT_EQ(store.m_strOriginator, "au@org");
    EXPECT_EQ(store.m_strComment, "CAD X");
    // Size code 2 plus 5 for portrait.
    EXPECT_EQ(store.m_nPaperCode, 7);
}

TEST(SxfReader, ReadSxfFailsCleanly)
{
    // Spoiling the number makes the sheet feature malformed while the rest of the file stays
    // intact. The file then parses and fails only for want of a sheet, later than the other cases
    // do.
    const std::string noSheet = std::string(kSmallSfc).replace(std::string(kSmallSfc).find("#20"), 3, "xx");
    struct tabCASE {
        std::string text;
        ESxfMode mode;
    };
    // The third text stops after 40 characters, right behind the word FILE_DESCRIPTION, so its
    // signature is good but the header never ends.
    const tabCASE kCases[] = {
        {"", ESxfMode::Sfc},
        {"not a drawing", ESxfMode::P21},
        {std::string(kSmallSfc).substr(0, 40), ESxfMode::Sfc},
        {noSheet, ESxfMode::Sfc},
    };
    for (const tabCASE& c : kCases) {
        CFileA file;
        file.OpenMemory(c.text.data(), c.text.size());
        CDrawStore store;
        EXPECT_NE(ReadSxf(file, c.mode, store, nullptr), ELoadStatus::Ok) << c.text.size();
        EXPECT_TRUE(file.m_bLoadFailed);
        // A failed load must leave no records behind, and the flag on the file must tell the same
        // story as the status.
        EXPECT_EQ(store.GetRecordCount(), 0u);
    }
    // Never opened, which has a status of its own, distinct from an opened file with no content.
    CFileA closed;
    CDrawStore store;
    EXPECT_EQ(ReadSxf(closed, ESxfMode::Sfc, store, nullptr), ELoadStatus::OpenFailed);
}

}  // namespace
