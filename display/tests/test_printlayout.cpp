// Printing arithmetic: the sheets of each range, the page frame with the printer's margins, the
// cells, their drawing areas, pictures scaled both ways, the printed part of a drawing and the
// paper table.
#include "display/printlayout.h"

#include <gtest/gtest.h>

#include <ctime>

#include "base/asciitext.h"
#include "display/printpaper.h"

namespace {

// Each paging names the range, the cells per sheet, the number of entries and the first entry on
// screen. All pages start at entry 0 even when the screen shows entry 4, so 10 entries in fours
// give sheets at 0, 4 and 8. The page on screen starts at the last field: from entry 8 of 10 only
// 10 - 8 = 2 cells remain.
TEST(PrintLayout, SheetsOfEachRange)
{
    const struct {
        const char* name;
        tagPRINTPAGING paging;
        std::vector<std::pair<int, int>> sheets;  // first entry, cells
    } kCases[] = {
        {"all pages of 10 in 2 x 2", {kPrintRangeAll, 4, 10, 4}, {{0, 4}, {4, 4}, {8, 2}}},
        {"all pages, exactly full", {kPrintRangeAll, 4, 8, 0}, {{0, 4}, {4, 4}}},
        {"all pages of none", {kPrintRangeAll, 4, 0, 0}, {}},
        {"the page on screen", {kPrintRangeCurrent, 4, 10, 4}, {{4, 4}}},
        {"the last page on screen", {kPrintRangeCurrent, 4, 10, 8}, {{8, 2}}},
        {"the page on screen of an empty list", {kPrintRangeCurrent, 4, 0, 0}, {}},
        {"5 selected in 3 x 3", {kPrintRangeSelected, 9, 5, 0}, {{0, 5}}},
        {"10 selected in 3 x 3", {kPrintRangeSelected, 9, 10, 0}, {{0, 9}, {9, 1}}},
        {"nothing selected", {kPrintRangeSelected, 9, 0, 0}, {}},
        {"one cell per page", {kPrintRangeAll, 1, 3, 0}, {{0, 1}, {1, 1}, {2, 1}}},
        {"no division counts as one cell", {kPrintRangeAll, 0, 2, 0}, {{0, 1}, {1, 1}}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        ASSERT_EQ(CountPrintSheets(test.paging), static_cast<int>(test.sheets.size()));
        for (size_t i = 0; i < test.sheets.size(); ++i) {
            EXPECT_EQ(GetSheetFirstEntry(test.paging, static_cast<int>(i)), test.sheets[i].first);
            EXPECT_EQ(GetSheetCellCount(test.paging, static_cast<int>(i)), test.sheets[i].second);
        }
        // An empty list never enters the loop above, so its sheet 0 is checked here: -1 for the
        // first entry and no cells, the same answer as one past the last sheet of a longer list.
        const int past = static_cast<int>(test.sheets.size());
        EXPECT_EQ(GetSheetFirstEntry(test.paging, past), -1);
        EXPECT_EQ(GetSheetCellCount(test.paging, past), 0);
        EXPECT_EQ(GetSheetFirstEntry(test.paging, -1), -1);
    }
}

// The printer's offset counts towards the 4 mm, and only the rest of it is taken off at the right
// and the bottom. With an offset of 25 the rest is 40 - 25 = 15, so the right edge is 2100 - 15 -
// 5 = 2080 and a cell is (2100 - 15 - 150) / 2 = 967 wide. A negative offset counts as 0, and one
// above 40 takes off nothing more than 40 does. The left and top edges stay at 145 and -95.
TEST(PrintLayout, FrameKeepsFourMillimetresFreeWhereThePrinterPrintsToTheEdge)
{
    // Lengths are tenths of a millimetre with y pointing up, so the bottom of the sheet is the
    // smaller, negative number.
    const tagLORECT a4{0, 0, 2100, -2970};
    const struct {
        int32_t offsetX;
        int32_t offsetY;
        tagLORECT frame;
        int32_t cellWidth;
        int32_t cellHeight;
    } kCases[] = {
        {0, 0, {145, -95, 2055, -2925}, 955, 1415},     // a PDF: no margin of its own
        {25, 10, {145, -95, 2080, -2935}, 967, 1420},   // margins below 4 mm make up the rest
        {40, 40, {145, -95, 2095, -2965}, 975, 1435},   // 4 mm or more: the area as it is
        {-5, 60, {145, -95, 2055, -2965}, 955, 1435},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.offsetX << " " << test.offsetY);
        const tagPRINTFRAME frame = ComputePrintFrame(a4, test.offsetX, test.offsetY, 2, 2);
        EXPECT_EQ(frame.frame, test.frame);
        EXPECT_EQ(frame.cellWidth, test.cellWidth);
        EXPECT_EQ(frame.cellHeight, test.cellHeight);
    }
}

// The index runs across a row before it moves down: in three columns index 4 is row 1, column 1,
// which starts at 145 + 1336 = 1481 and at -95 - 1415 = -1510.
TEST(PrintLayout, CellsRowByRowDownThePage)
{
    const tagPRINTFRAME frame = ComputePrintFrame({0, 0, 4200, -2970}, 0, 0, 3, 2);
    // 4010 / 3 is cut to 1336, so the three cells end at 4153 while the frame reaches 4155.
    ASSERT_EQ(frame.cellWidth, (4160 - 150) / 3);
    ASSERT_EQ(frame.cellHeight, (2930 - 100) / 2);
    const tagLORECT kExpected[] = {
        {145, -95, 1481, -1510},   {1481, -95, 2817, -1510},   {2817, -95, 4153, -1510},
        {145, -1510, 1481, -2925}, {1481, -1510, 2817, -2925}, {2817, -1510, 4153, -2925},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetPrintCellRect(frame, i), kExpected[i]);
    }
    // The division's rounding is left over at the right and the bottom, inside the frame.
    EXPECT_LE(kExpected[5].right, frame.frame.right);
    // With y up, staying inside the frame means not going below its bottom, hence greater or
    // equal.
    EXPECT_GE(kExpected[5].bottom, frame.frame.bottom);
    // The drawing area gives up the top 50 units of its cell, from -1510 to -1560, and keeps the
    // other three sides.
    EXPECT_EQ(GetPrintDrawArea(kExpected[4]), (tagLORECT{1481, -1560, 2817, -2925}));
}

// The paper is smaller than the fixed margins: 100 - 40 - 150 is negative and becomes a width of
// 0. A count of columns or rows below 1 is raised to 1, which also keeps the division by it
// defined.
TEST(PrintLayout, DegenerateAreasGiveEmptyCellsNotNegativeOnes)
{
    const tagPRINTFRAME frame = ComputePrintFrame({0, 0, 100, -60}, 0, 0, 0, -3);
    EXPECT_EQ(frame.columns, 1);
    EXPECT_EQ(frame.rows, 1);
    EXPECT_EQ(frame.cellWidth, 0);
    EXPECT_EQ(frame.cellHeight, 0);
    const tagLORECT cell{10, -10, 40, -40};
    // The cell is only 30 high, less than the 50 taken off its top, so the top stops at the bottom
    // edge.
    EXPECT_EQ(GetPrintDrawArea(cell), (tagLORECT{10, -40, 40, -40}));
    // Taking 20 off both sides of a width of 30 would cross the edges over, so right and bottom
    // are held at the new left and top.
    EXPECT_EQ(ShrinkPrintRect(cell, 20), (tagLORECT{30, -30, 30, -30}));
}

// The smaller of the two ratios decides the scale. For 4000 x 1000 that is 1000 / 4000 = 0.25, so
// the picture is 250 high and the other 250 units are split into 125 above and 125 below. A
// picture without width gives an empty rectangle at the area's top left corner.
TEST(PrintLayout, PicturesScaleUpOrDownAndCentre)
{
    const tagLORECT area{100, -100, 1100, -600};  // 1000 x 500
    const struct {
        int32_t width;
        int32_t height;
        tagLORECT placed;
    } kCases[] = {
        {200, 100, {100, -100, 1100, -600}},  // enlarged to fill
        {4000, 1000, {100, -225, 1100, -475}},  // reduced by the width
        {100, 100, {350, -100, 850, -600}},    // by the height, centred across
        {0, 100, {100, -100, 100, -100}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(testing::Message() << test.width << "x" << test.height);
        EXPECT_EQ(PlacePrintedPicture(test.width, test.height, area), test.placed);
    }
}

TEST(PrintLayout, SourceIsTheExtentsWidenedByFivePercent)
{
    // The five percent go on each side, not on both together: a width of 200 gains 10 at the left
    // and 10 at the right.
    const tagDRECT source = GetPrintSource({0, 0, 200, 100});
    EXPECT_DOUBLE_EQ(source.x1, -10);
    EXPECT_DOUBLE_EQ(source.x2, 210);
    EXPECT_DOUBLE_EQ(source.y1, -5);
    EXPECT_DOUBLE_EQ(source.y2, 105);
    // A single point or a straight line still maps to a finite scale.
    const tagDRECT point = GetPrintSource({5, 5, 5, 5});
    // The widening is a share of the size and would leave a point at size 0, so a minimum size has
    // to come in, spread evenly about the point.
    EXPECT_GT(point.x2 - point.x1, 0);
    EXPECT_GT(point.y2 - point.y1, 0);
    EXPECT_DOUBLE_EQ((point.x1 + point.x2) / 2, 5);
}

TEST(PrintLayout, HeaderTexts)
{
    EXPECT_EQ(GetPrintFolderTitle("/home/a/図面/"), "/home/a/図面");
    EXPECT_EQ(GetPrintFolderTitle("/home/a"), "/home/a");
    // The root consists of its slash alone, so this one must not be cut off.
    EXPECT_EQ(GetPrintFolderTitle("/"), "/");
    std::tm parts{};
    parts.tm_year = 2026 - 1900;
    parts.tm_mon = 2;
    parts.tm_mday = 5;
    parts.tm_hour = 12;
    // A value of -1 lets mktime find out whether summer time applies; noon keeps an hour's shift
    // from changing the date.
    parts.tm_isdst = -1;
    EXPECT_EQ(FormatPrintDate(std::mktime(&parts)), "2026/03/05");
}

}  // namespace



namespace {

// Comparing addresses rather than contents shows that each search returns the table's own row, and
// that no earlier row answers to the same name, code or size.
TEST(PrintPaper, EveryRowIsFoundByItsNameCodeAndSizeEitherWayRound)
{
    // The loop needs a reference here, since a copy would have another address than the row the
    // searches return.
    for (const tabPRINTPAPER& paper : GetPrintPapers()) {
        SCOPED_TRACE(paper.name);
        EXPECT_EQ(FindPrintPaper(ToLowerAscii(paper.name)), &paper);
        EXPECT_EQ(FindPrintPaperByCode(paper.code), &paper);
        // A printer's size need not match exactly: 0.3 too much still finds the row.
        EXPECT_EQ(FindPrintPaperBySize(paper.width + 0.3, paper.height), &paper);
        EXPECT_EQ(FindPrintPaperBySize(paper.height, paper.width), &paper);
        // Rows are stored upright, so a landscape size is found only because the search tries both
        // orders.
        EXPECT_LT(paper.width, paper.height);
    }
    EXPECT_EQ(FindPrintPaper("A9"), nullptr);
    EXPECT_EQ(FindPrintPaper(""), nullptr);
    EXPECT_EQ(FindPrintPaperByCode(-1), nullptr);
    EXPECT_EQ(FindPrintPaperBySize(100, 100), nullptr);
}

}  // namespace
