// The file kind table: its rows with and without the PDF and SketchUp kinds, "FileType" bounds,
// "Ext" flags, association flags, saving, SelectKind and the kind groups.
#include "app/kindtable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/memorysettingsstore.h"

namespace {

// Checks the file kind table from building to saving, with a fake association test that stands for
// the installed applications. BuildTable gives a table whose rows and selection come from a
// settings store; association flags need a separate FillAssociations call. Row numbers carry most
// checks: kinds come first, then the all-files row at index n, then the multiple-kinds row at n +
// 1, where n is the kind count. The kind group tests work on plain selection vectors indexed by
// the same row numbers.
FAssociationTest AppsFor(std::set<std::string> extensions)
{
    // The set is captured by value, so the returned function stays usable after the parameter is
    // gone.
    return [extensions](std::string_view extension) { return extensions.contains(std::string(extension)); };
}

// The apps given here decide whether the PDF and SketchUp rows exist. They do not set the
// association flags, which stay 0 until FillAssociations runs.
CKindTable BuildTable(const CSettingsStore& settings, const std::set<std::string>& apps = {})
{
    CKindTable table;
    table.Build(settings, AppsFor(apps));
    return table;
}

struct tabROWSCASE {
    const char* name;
    std::set<std::string> apps;
    // In table order: with both kinds present ".pdf" is row 19 and ".skp" row 20.
    std::vector<std::string> addedKinds;  // extensions of the rows after ".txt"
};

const tabROWSCASE kRowsCases[] = {
    {"Neither", {}, {}},
    {"PdfOnly", {".pdf"}, {".pdf"}},
    {"SketchUpOnly", {".skp"}, {".skp"}},
    {"Both", {".skp", ".pdf"}, {".pdf", ".skp"}},
};

// Test names show the case, not the bytes of the record.
void PrintTo(const tabROWSCASE& c, std::ostream* os)
{
    *os << c.name;
}

class KindRowsTest : public ::testing::TestWithParam<tabROWSCASE> {};

TEST_P(KindRowsTest, KindRowsThenAllFilesThenMultipleKinds)
{
    const CMemorySettingsStore settings;
    const CKindTable table = BuildTable(settings, GetParam().apps);
    // The 19 fixed kinds take rows 0 to 18. With SketchUp alone n is 20: ".skp" is row 19, the
    // all-files row is 20, the multiple-kinds row is 21, and the table has 22 rows.
    const int n = 19 + static_cast<int>(GetParam().addedKinds.size());
    const auto& rows = table.GetRows();
    ASSERT_EQ(table.GetKindCount(), n);
    ASSERT_EQ(rows.size(), static_cast<size_t>(n + 2));
    EXPECT_STREQ(rows[18].extension, ".txt");
    for (size_t i = 0; i < GetParam().addedKinds.size(); ++i)
        EXPECT_EQ(rows[19 + i].extension, GetParam().addedKinds[i]);
    EXPECT_STREQ(rows[n].extension, ".*");
    EXPECT_STREQ(rows[n].displayName, "すべて (*.*)");
    EXPECT_STREQ(rows[n + 1].extension, "");
    EXPECT_STREQ(rows[n + 1].displayName, "設定...");
    // Fresh settings: the all-files row is selected and nothing is associated before the fill.
    EXPECT_EQ(table.GetSelection(), n);
    EXPECT_FALSE(table.IsCurrentAssociated());
    for (const tabEXTKIND& row : rows)
        EXPECT_EQ(row.associated, 0) << row.extension;
}

// GoogleTest accepts only letters, digits and underscores in these names, so a new case needs a
// name without blanks or dashes.
INSTANTIATE_TEST_SUITE_P(Kinds, KindRowsTest, ::testing::ValuesIn(kRowsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KindTableTest, EveryNameShowsItsExtensionAndKindRowsAreDistinct)
{
    const CMemorySettingsStore settings;
    const CKindTable table = BuildTable(settings, {".pdf", ".skp"});
    std::set<std::string> seen;
    // The upper bound is inclusive to take in the all-files row. The multiple-kinds row after it
    // has an empty extension and would fail the length check.
    for (int row = 0; row <= table.GetKindCount(); ++row) {
        const tabEXTKIND& kind = table.GetRows()[row];
        const std::string extension = kind.extension;
        ASSERT_GE(extension.size(), 2u);
        EXPECT_EQ(extension.front(), '.');
        EXPECT_TRUE(std::string_view(kind.displayName).ends_with(" (*" + extension + ")")) << kind.displayName;
        // The extension is also the key of a kind's "Ext" flag, so two rows with the same one
        // would share a single stored setting. insert reports false in second for a repeat.
        EXPECT_TRUE(seen.insert(extension).second) << extension;
    }
    // Half-width katakana stay half-width.
    EXPECT_STREQ(table.GetRows()[0].displayName, "SFCﾌｧｲﾙ (*.sfc)");
    EXPECT_STREQ(table.GetRows()[9].displayName, "ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)");
    EXPECT_STREQ(table.GetRows()[13].displayName, "拡張ﾒﾀ (*.emf)");
    EXPECT_STREQ(table.GetRows()[18].displayName, "ﾃｷｽﾄ (*.txt)");
}

struct tabFILETYPECASE {
    const char* name;
    bool bothExtraKinds;  // n = 21 instead of 19
    const char* stored;   // nullptr: no value
    // The expected row after the build. Without the extra kinds rows 0 to 20 exist, so 20 stays
    // and 21 falls back to the all-files row 19. With both kinds the last row is 22, so 22 stays
    // and 23 falls back to 21.
    int selection;
};

const tabFILETYPECASE kFileTypeCases[] = {
    {"MissingGivesAllFiles", false, nullptr, 19},
    {"FirstKind", false, "0", 0},
    {"MultipleKindsStays", false, "20", 20},
    {"BeyondMultipleKinds", false, "21", 19},
    {"FarBeyond", false, "1000", 19},
    {"Negative", false, "-1", 19},
    {"NotANumber", false, "pdf", 19},
    {"PdfRowWithBoth", true, "19", 19},
    {"MultipleKindsStaysWithBoth", true, "22", 22},
    {"BeyondWithBoth", true, "23", 21},
};

// Test names show the case, not the bytes of the record.
void PrintTo(const tabFILETYPECASE& c, std::ostream* os)
{
    *os << c.name;
}

class FileTypeTest : public ::testing::TestWithParam<tabFILETYPECASE> {};

TEST_P(FileTypeTest, StoredSelectionIsBroughtIntoRange)
{
    CMemorySettingsStore settings;
    // Stored as text so that a case can hold something that is not a number, such as "pdf". The
    // numeric cases therefore also need the store to read "20" as an integer.
    if (GetParam().stored != nullptr)
        settings.SetString("Files", "FileType", GetParam().stored);
    const std::set<std::string> apps = GetParam().bothExtraKinds ? std::set<std::string>{".pdf", ".skp"}
                                                                 : std::set<std::string>{};
    const CKindTable table = BuildTable(settings, apps);
    EXPECT_EQ(table.GetSelection(), GetParam().selection);
    // The extension must follow the corrected selection, not the stored number.
    EXPECT_STREQ(table.GetCurrentExtension(), table.GetRows()[GetParam().selection].extension);
}

INSTANTIATE_TEST_SUITE_P(Bounds, FileTypeTest, ::testing::ValuesIn(kFileTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KindTableTest, ExtFlagsDefaultToEnabled)
{
    CMemorySettingsStore settings;
    settings.SetInt("Ext", ".jww", 0);
    settings.SetInt("Ext", ".pdf", 0);
    // 7 is not a valid flag; the row has to show 1, not the stored number.
    settings.SetInt("Ext", ".dxf", 7);
    const CKindTable table = BuildTable(settings, {".pdf"});
    for (int row = 0; row < table.GetKindCount(); ++row) {
        const tabEXTKIND& kind = table.GetRows()[row];
        // The ".pdf" row exists only because the table is built with an app for it, so its stored
        // 0 can take effect.
        const bool disabled = std::string_view(kind.extension) == ".jww" || std::string_view(kind.extension) == ".pdf";
        EXPECT_EQ(kind.enabled, disabled ? 0 : 1) << kind.extension;
    }
}

TEST(KindTableTest, FillAssociationsSetsRowsAllFilesAndTheCurrentFlag)
{
    CMemorySettingsStore settings;
    // Selects the ".txt" row, so the current flag checked below depends on whether ".txt" has an
    // app.
    settings.SetInt("Files", "FileType", 18);
    CKindTable table = BuildTable(settings);
    table.FillAssociations(AppsFor({".txt", ".png"}));
    // Refers to the table's own rows, so the checks after the second fill see the new flags.
    const auto& rows = table.GetRows();
    for (int row = 0; row < 19; ++row)
        EXPECT_EQ(rows[row].associated, row == 12 || row == 18 ? 1 : 0) << rows[row].extension;
    // The all-files row counts as associated here because some kinds are; after the fill without
    // apps it drops to 0. The multiple-kinds row stays at 1 both times.
    EXPECT_EQ(rows[19].associated, 1);
    EXPECT_EQ(rows[20].associated, 1);
    EXPECT_TRUE(table.IsCurrentAssociated());

    // A second fill has to clear old flags as well as set new ones.
    table.FillAssociations(AppsFor({}));
    EXPECT_EQ(rows[19].associated, 0);
    EXPECT_EQ(rows[20].associated, 1);
    EXPECT_FALSE(table.IsCurrentAssociated());
}

TEST(KindTableTest, SaveWritesSelectionAndEveryKindsFlagForTheNextBuild)
{
    CMemorySettingsStore settings;
    settings.SetInt("Files", "FileType", 6);
    settings.SetInt("Ext", ".sfc", 0);
    settings.SetInt("Ext", ".skp", 0);
    const CKindTable table = BuildTable(settings, {".skp"});

    // A separate empty store, so a flag found in it can only come from Save and not from the
    // values the table was built from.
    CMemorySettingsStore saved;
    table.Save(saved);
    EXPECT_EQ(saved.GetInt("Files", "FileType", -1), 6);
    for (int row = 0; row < table.GetKindCount(); ++row)
        EXPECT_TRUE(saved.HasValue("Ext", table.GetRows()[row].extension)) << table.GetRows()[row].extension;
    // The last two rows are no kinds and have no flag of their own, so Save must not write keys
    // for them.
    EXPECT_FALSE(saved.HasValue("Ext", ".*"));
    EXPECT_FALSE(saved.HasValue("Ext", ""));

    // Built with the same apps, because without ".skp" the row would be missing and the two tables
    // could not be compared row by row.
    const CKindTable reloaded = BuildTable(saved, {".skp"});
    EXPECT_EQ(reloaded.GetSelection(), 6);
    ASSERT_EQ(reloaded.GetRows().size(), table.GetRows().size());
    for (size_t row = 0; row < table.GetRows().size(); ++row)
        EXPECT_EQ(reloaded.GetRows()[row].enabled, table.GetRows()[row].enabled) << row;
}

struct tabSELECTCASE {
    const char* name;
    int row;
    // The expected return value of SelectKind: true only when the selection moved. Row 21 is one
    // past the multiple-kinds row 20, so it is refused like -1 and row 19 stays.
    bool changed;
    int selection;   // afterwards
    bool associated; // current association flag afterwards
};

// Starting from the all-files row 19 with ".dxf" associated (so the all-files row is too).
const tabSELECTCASE kSelectCases[] = {
    {"SameRow", 19, false, 19, true},
    {"AssociatedKind", 3, true, 3, true},
    {"KindWithoutApp", 4, true, 4, false},
    {"MultipleKinds", 20, true, 20, true},
    {"BeyondTable", 21, false, 19, true},
    {"Negative", -1, false, 19, true},
};

// Test names show the case, not the bytes of the record.
void PrintTo(const tabSELECTCASE& c, std::ostream* os)
{
    *os << c.name;
}

class SelectKindTest : public ::testing::TestWithParam<tabSELECTCASE> {};

TEST_P(SelectKindTest, ChangesSelectionAndReportsReload)
{
    const CMemorySettingsStore settings;
    CKindTable table = BuildTable(settings);
    table.FillAssociations(AppsFor({".dxf"}));
    ASSERT_TRUE(table.IsCurrentAssociated());
    EXPECT_EQ(table.SelectKind(GetParam().row), GetParam().changed);
    EXPECT_EQ(table.GetSelection(), GetParam().selection);
    // The current flag has to be worked out again with the selection: row 3 is ".dxf" and has an
    // app, row 4 has none.
    EXPECT_EQ(table.IsCurrentAssociated(), GetParam().associated);
    // Selecting the current row again never counts as a change, whatever the case did before.
    EXPECT_FALSE(table.SelectKind(table.GetSelection()));
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectKindTest, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KindGroupTest, PicturesSelectEightToTwelveOnly)
{
    const CMemorySettingsStore settings;
    const CKindTable table = BuildTable(settings, {".pdf", ".skp"});
    // Starts with the 21 kinds selected, so the group must switch rows off as well as on.
    std::vector<bool> selection(table.GetKindCount(), true);
    // The eight group commands are consecutive, 32866 to 32873, which makes this one the sixth
    // group.
    ASSERT_TRUE(ApplyKindGroup(32871, selection));
    for (size_t row = 0; row < selection.size(); ++row)
        EXPECT_EQ(selection[row], row >= 8 && row <= 12) << table.GetRows()[row].extension;
}

TEST(KindGroupTest, GroupsFollowTheirCommandsAndLeaveLaterRowsOff)
{
    const auto groups = GetKindGroups();
    ASSERT_EQ(groups.size(), 8u);
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].command, kFirstKindGroupCommand + static_cast<int>(i));
        std::vector<bool> selection(21, true);
        ASSERT_TRUE(ApplyKindGroup(groups[i].command, selection));
        // A group describes rows 0 to 17 only. The && stops before its row array is read for rows
        // 18 to 20, which must come out off.
        for (size_t row = 0; row < selection.size(); ++row)
            EXPECT_EQ(selection[row], row < 18 && groups[i].rows[row] != 0) << groups[i].menuText << " row " << row;
    }
    EXPECT_STREQ(groups[0].menuText, "SXF(&S)");
    EXPECT_STREQ(groups[3].menuText, "JW_CAD図面(&W)");
}

TEST(KindGroupTest, OtherCommandsLeaveTheSelection)
{
    // The numbers directly before and after the group commands, and 0.
    for (const int command : {32865, 32874, 0}) {
        // A mixed pattern, so that clearing or setting the whole vector would show.
        std::vector<bool> selection{true, false, true};
        EXPECT_FALSE(ApplyKindGroup(command, selection)) << command;
        EXPECT_EQ(selection, (std::vector<bool>{true, false, true})) << command;
    }
}

}  // namespace
