// The print colour rule: a monochrome print draws red and blue lines and texts in black, a
// colour print keeps them, and white (the paper) becomes black in both; white fills stay white.
#include "display/printcoloursink.h"

#include <gtest/gtest.h>

#include "display/drawvectors.h"
#include "display/recordingsink.h"

namespace {

TEST(PrintColourSink, MonochromeIsBlackColourKeepsAllButThePapersWhite)
{
    CDrawStore store;
    store.m_clrPalette[1] = 0x0000ff;  // red
    store.m_clrPalette[2] = 0xff0000;  // blue
    store.m_clrPalette[3] = 0xffffff;  // white
    store.m_nPaletteCount = 4;
    store.AddLine({0, 0, 1, 0, 0, 10, 0});
    store.AddLine({0, 0, 2, 0, 0, 0, 10});
    store.AddLine({0, 0, 3, 0, 0, 10, 10});
    const struct {
        bool colour;
        std::vector<std::string> pens;
    } kCases[] = {
        {false, {"pen c=000000 w=1 s=0", "pen c=000000 w=1 s=0", "pen c=000000 w=1 s=0"}},
        {true, {"pen c=000000 w=1 s=0", "pen c=ff0000 w=1 s=0", "pen c=0000ff w=1 s=0"}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.colour);
        CRecordingSink recorded;
        CPrintColourSink sink(recorded, test.colour);
        CDrawRenderer r;
        r.SetSource({0, 0, 10, 10});
        r.FitPrint(0, 0, 100, -100);
        r.PushDC(&sink);
        DrawVectors(store, r);
        std::vector<std::string> pens;
        for (const std::string& call : recorded.Calls())
            if (call.starts_with("pen "))
                pens.push_back(call);
        EXPECT_EQ(pens, test.pens);
        recorded.Clear();
        sink.SetTextColour(0x0000ff);
        sink.SetTextColour(0xffffff);
        EXPECT_EQ(recorded.Calls(), (std::vector<std::string>{test.colour ? "textcolour 0000ff" : "textcolour 000000",
                                                              "textcolour 000000"}));
        // Filled areas: white masks stay white.
        recorded.Clear();
        const tagPIXPOINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
        const uint32_t rings[] = {3};
        sink.FillPolygon(triangle, rings, 0x0000ff);
        sink.FillPolygon(triangle, rings, 0xffffff);
        ASSERT_EQ(recorded.Calls().size(), 2u);
        EXPECT_NE(recorded.Calls()[0].find(test.colour ? "0000ff" : "000000"), std::string::npos) << recorded.Calls()[0];
        EXPECT_NE(recorded.Calls()[1].find("ffffff"), std::string::npos) << recorded.Calls()[1];
    }
}

}  // namespace
