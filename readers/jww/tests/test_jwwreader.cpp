// The reader's entry: header texts from the memo and the version, the top placement of drawings
// and symbols, and failed loads that leave no records.
#include "readers/jww/jwwreader.h"

#include <gtest/gtest.h>

#include "readers/jww/tests/jwwwriter.h"

namespace {

struct tagLOADED {
    ELoadStatus status;
    // Copied out of the file object, which is local to Load and gone when Load returns.
    bool loadFailed;
    CDrawStore store;
};

tagLOADED Load(const std::string& bytes)
{
    tagLOADED out;
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    out.status = ReadJww(file, out.store, nullptr);
    out.loadFailed = file.m_bLoadFailed;
    return out;
}

// A drawing or symbol with one line from (0, 0) to (10, 0) on layer 0, colour 1.
std::string OneLineFile(const tagJWWHEADER& header)
{
    CJwwWriter w;
    w.Header(header);
    // The header is followed by two counted lists: the first holds the line, the second is empty
    // but still has to be written.
    w.BeginList(1);
    tagJWWDATA data;
    data.colour = 1;
    data.lineType = 1;
    w.Sen(data, 0, 0, 10, 0);
    w.BeginList(0);
    return w.Bytes();
}

TEST(JwwReader, MemoGivesTitleAndCommentAndTheVersionItsTexts)
{
    struct tabCASE {
        const char* memo;
        const char* title;
        const char* comment;
    };
    // The memo is split at its first line break: "A\r\nB\r\nC" gives title "A" and keeps the later
    // break inside the comment. Without a break the whole memo is the title, and a leading break
    // leaves the title empty.
    const tabCASE kCases[] = {
        {"A\r\nB\r\nC", "A", "B\r\nC"},
        {"only a title", "only a title", ""},
        {"\r\nno title", "", "no title"},
        {"", "", ""},
        {"平面図\r\n１／１００", "平面図", "１／１００"},
    };
    for (const tabCASE& c : kCases) {
        tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(600);
        h.memo = c.memo;
        tagLOADED out = Load(OneLineFile(h));
        ASSERT_EQ(out.status, ELoadStatus::Ok) << c.memo;
        EXPECT_EQ(out.store.m_strTitle, c.title);
        EXPECT_EQ(out.store.m_strComment, c.comment);
        // The stored number is the version times 100, so 600 is shown as "6.00" with both
        // decimals.
        EXPECT_EQ(out.store.m_strVersion, "6.00");
        EXPECT_EQ(out.store.m_strVersionSuffix, "/6.00");
        EXPECT_EQ(out.store.m_nFormatVersion, 600u);
    }
}

TEST(JwwReader, DrawingsAreCentredOnThePaperAndSymbolsMovedByTheirOrigin)
{
    tagJWWHEADER drawing = CJwwWriter::MakeDrawingHeader(700);
    drawing.paperCode = 3;  // A3 landscape, 420 x 297
    tagLOADED d = Load(OneLineFile(drawing));
    ASSERT_EQ(d.status, ELoadStatus::Ok);
    ASSERT_EQ(d.store.Lines().size(), 1u);
    // The drawing's origin belongs in the middle of the sheet, so the line's start (0, 0) lands at
    // (420 / 2, 297 / 2) = (210, 148.5).
    EXPECT_DOUBLE_EQ(d.store.Lines()[0].x1, 210);
    EXPECT_DOUBLE_EQ(d.store.Lines()[0].y1, 148.5);

    tagJWWHEADER symbol = CJwwWriter::MakeSymbolHeader(600);
    symbol.origin = {5, 7};
    symbol.symbolExtents = {0, 0, 20, 10};
    tagLOADED s = Load(OneLineFile(symbol));
    ASSERT_EQ(s.status, ELoadStatus::Ok);
    ASSERT_EQ(s.store.Lines().size(), 1u);
    // The origin is subtracted: (0, 0) goes to (-5, -7). The extents move along with the lines, so
    // their right edge goes from 20 to 15.
    EXPECT_DOUBLE_EQ(s.store.Lines()[0].x1, -5);
    EXPECT_DOUBLE_EQ(s.store.Lines()[0].y2, -7);
    EXPECT_DOUBLE_EQ(s.store.m_rcExtents.x2, 15);
    EXPECT_EQ(s.store.m_strTitle, "");
}

TEST(JwwReader, FailedLoadsLeaveNoRecordsAndSayWhy)
{
    tagJWWHEADER h = CJwwWriter::MakeDrawingHeader(600);
    h.memo = "kept";
    const std::string good = OneLineFile(h);
    // The good file's bytes are already built, so changing the version now affects just the second
    // file.
    h.version = 500;
    const std::string badVersion = OneLineFile(h);

    struct tabCASE {
        const char* name;
        std::string bytes;
        ELoadStatus status;
    };
    // The foreign bytes lack the "JwwData." mark of a drawing and end long before offset 200,
    // where a symbol keeps its version, so they count as cut short and not as a bad version. The
    // last case loses three bytes at the very end, after the header has been read in full.
    const tabCASE kCases[] = {
        {"empty", "", ELoadStatus::Truncated},
        {"foreign", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< >>\nendobj\n", ELoadStatus::Truncated},
        {"bad version", badVersion, ELoadStatus::BadVersion},
        {"cut in the lists", good.substr(0, good.size() - 3), ELoadStatus::Truncated},
    };
    for (const tabCASE& c : kCases) {
        tagLOADED out = Load(c.bytes);
        EXPECT_EQ(out.status, c.status) << c.name;
        EXPECT_TRUE(out.loadFailed) << c.name;
        // Both the records and the text styles must be gone, so a load that fails late cannot
        // leave half a drawing in the store.
        EXPECT_EQ(out.store.GetRecordCount(), 0u) << c.name;
        EXPECT_TRUE(out.store.TextStyles().empty()) << c.name;
    }
    // A refused version keeps what was read before it was refused.
    tagLOADED refused = Load(badVersion);
    // Title and version do survive, so a caller can still tell the user which file was refused and
    // what version it has.
    EXPECT_EQ(refused.store.m_strTitle, "kept");
    EXPECT_EQ(refused.store.m_strVersion, "5.00");
}

}  // namespace
