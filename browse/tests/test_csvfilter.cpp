// The CSV export's filter by the kind selection, and its options from the settings.
#include "browse/csvfilter.h"

#include <gtest/gtest.h>

#include "app/memorysettingsstore.h"

namespace {

// Checks how a selected kind row and a custom extension become the CSV filter, and how the stored
// settings become the export options. Both tests start from the kind table built here, in which
// just two kinds are enabled. The first test passes the row directly, the second selects it in the
// table and lets BuildCsvOptions find it there.
CKindTable MakeKinds()
{
    CMemorySettingsStore settings;
    CKindTable kinds;
    kinds.Build(settings, [](std::string_view) { return false; });
    // Sets every row explicitly, so the expected lists do not depend on which kinds are enabled
    // after Build.
    for (int row = 0; row < kinds.GetKindCount(); ++row)
        kinds.SetEnabled(row, row == 3 || row == 4);  // dxf, jww
    return kinds;
}

}  // namespace

TEST(CsvFilter, ByTheKindSelection)
{
    const CKindTable kinds = MakeKinds();
    // Row n, just past the last kind, stands for all files and n + 1 for the enabled kinds
    // together. There a custom extension replaces the kinds' own, without its dot and in lower
    // case.
    const int n = kinds.GetKindCount();
    using V = std::vector<std::string>;
    const struct {
        int row;
        const char* custom;
        ECsvFilter mode;
        V extensions;
    } cases[] = {
        {4, "", ECsvFilter::SingleKind, {"jww"}},
        {4, "bak", ECsvFilter::SingleKind, {"jww"}},  // the custom extension counts for the multiple kinds only
        {n, "", ECsvFilter::AllFiles, {}},
        {n + 1, "", ECsvFilter::DrawingKinds, {"dxf", "jww"}},
        {n + 1, ".BAK", ECsvFilter::DrawingKinds, {"bak"}},
        {-1, "", ECsvFilter::AllFiles, {}},
    };
    for (const auto& c : cases) {
        const tagCSVFILTER filter = BuildCsvFilter(kinds, c.row, c.custom);
        EXPECT_EQ(filter.mode, c.mode) << c.row;
        EXPECT_EQ(filter.extensions, c.extensions) << c.row;
    }
}

TEST(CsvFilter, OptionsFromTheSettings)
{
    CKindTable kinds = MakeKinds();
    kinds.SelectKind(kinds.GetKindCount() + 1);
    tagVIEWERSETTINGS settings;
    // The 0 ends the column list, so the 5 behind it is not taken over.
    settings.csvColumns = {3, 12, 0, 5};
    settings.csvTitle = 0;
    settings.csvYear4 = 1;
    settings.csvSub = 2;
    settings.csvName = "list.csv";
    settings.optionExt = 1;
    settings.currentCustomExtension = "bak";
    settings.activeTextExtensions = {"txt"};
    const tagCSVOPTIONS options = BuildCsvOptions(settings, kinds);
    EXPECT_EQ(options.columns, (std::vector<int>{3, 12}));
    EXPECT_FALSE(options.title);
    EXPECT_TRUE(options.year4);
    EXPECT_EQ(options.sub, 2);
    EXPECT_EQ(options.name, "list.csv");
    EXPECT_EQ(options.filter.extensions, (std::vector<std::string>{"bak"}));
    EXPECT_EQ(options.textExtensions, (std::vector<std::string>{"txt"}));
}
