// The viewer's values: defaults of a fresh configuration, the derived values, list sections that
// stop at their first gap, ranges, and a save followed by a load.
#include "app/viewersettings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/memorysettingsstore.h"
#include "app/settingsvalues.h"

namespace {

// Checks how the viewer's settings are loaded from a store, saved to it and listed. The tests put
// raw values into a memory store, call Load, which runs LoadSettings with a fixed environment, and
// compare the resulting record. Bad input is expected to give the default of that one value and
// leave its neighbours alone. The save tests write a changed record through the separate save
// functions and load it back, since SaveSettings alone does not cover the favourites, user
// commands, printing and frame values.
tagSETTINGSENVIRONMENT TestEnvironment()
{
    tagSETTINGSENVIRONMENT env;
    // An app for PDF and none for SketchUp gives 19 + 1 = 20 kinds, so the all-files row has index
    // 20 in these tests.
    env.hasApp = [](std::string_view extension) { return extension == ".pdf"; };
    env.strDefaultFolder = "/home/user/";
    return env;
}

// The kind table is filled through the reference, for tests that look at it or pass it on to a
// save.
tagVIEWERSETTINGS Load(const CSettingsStore& settings, CKindTable& kinds)
{
    tagVIEWERSETTINGS values;
    LoadSettings(settings, TestEnvironment(), values, kinds);
    return values;
}

// For tests that need only the values; the kind table is built and dropped.
tagVIEWERSETTINGS Load(const CSettingsStore& settings)
{
    CKindTable kinds;
    return Load(settings, kinds);
}

TEST(ViewerSettingsTest, FreshConfigurationGivesTheDefaults)
{
    CKindTable kinds;
    // The store is a temporary that ends with this statement, so the values and the kinds must
    // hold their own copies.
    const tagVIEWERSETTINGS values = Load(CMemorySettingsStore(), kinds);
    EXPECT_EQ(values.cellsPerPage, 16);
    EXPECT_EQ(values.columns, 4);
    EXPECT_EQ(values.rows, 4);
    EXPECT_EQ(values.sort, 1);
    EXPECT_EQ(values.clrBack, 0u);
    EXPECT_EQ(values.viewLayer, 1);
    EXPECT_EQ(values.viewArea, 0);
    EXPECT_EQ(values.driveX, 0);
    EXPECT_EQ(values.listStyle, 1);
    EXPECT_EQ(values.drawingOrDetails, 1);
    // Comes from the environment's default folder, because the store holds none.
    EXPECT_EQ(values.folder, "/home/user/");
    EXPECT_EQ(values.antialias, 1);
    EXPECT_EQ(values.csvUtf8, 0);
    EXPECT_EQ(values.csvName, "Zumira.csv");
    EXPECT_EQ(values.printerPaper, -1);
    EXPECT_EQ(values.printerOrientation, 1);
    EXPECT_EQ(values.printListFontSize, 12);
    EXPECT_EQ(values.listWidth, (std::array<int32_t, 7>{140, 80, 140, 54, 54, -1, -1}));
    EXPECT_EQ(values.activeTextExtensions, std::vector<std::string>{"txt"});
    EXPECT_FALSE(values.rcFindFolder);
    // The PDF row is there, and "FileType" is the all-files row.
    EXPECT_EQ(kinds.GetKindCount(), 20);
    EXPECT_EQ(kinds.GetSelection(), 20);
}

TEST(ViewerSettingsTest, DivisionGivesTheGridAndTheListStyle)
{
    // Modes 32775 to 32779 give square grids of 1 to 5 cells a side, 32780 takes its grid from
    // Divide_X and Divide_Y, and 0 is list mode. An unknown mode such as 32781 falls back to four
    // by four.
    const struct {
        const char* name;
        // divideX and divideY count in the custom mode only and are checked one by one: 9 and 0
        // are both refused and become 6, which gives 36 cells.
        int view, divideMode, listView, divideX, divideY;
        // cells is columns times rows for a grid, such as 3 * 7 = 21, but 0 in list mode and -1
        // with the display off. With the display off the columns and rows of the stored mode
        // remain, so 32777 still gives three by three.
        int cells, columns, rows, listStyle, drawingOrDetails;
    } kCases[] = {
        {"one cell", 1, 32775, 0, 6, 6, 1, 1, 1, 1, 1},
        {"four cells, ListView not read", 1, 32776, 0, 6, 6, 4, 2, 2, 1, 1},
        {"twenty-five cells", 1, 32779, 0, 6, 6, 25, 5, 5, 1, 1},
        {"custom grid", 1, 32780, 0, 3, 7, 21, 3, 7, 1, 1},
        {"list mode, list style", 1, 0, 0, 6, 6, 0, 1, 1, 0, 0},
        {"list mode, details", 1, 0, 1, 6, 6, 0, 1, 1, 1, 1},
        {"display off", 0, 32777, 0, 6, 6, -1, 3, 3, 1, 0},
        {"unknown mode", 1, 32781, 0, 6, 6, 16, 4, 4, 1, 1},
        {"custom grid out of range", 1, 32780, 0, 9, 0, 36, 6, 6, 1, 1},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        CMemorySettingsStore settings;
        settings.SetInt("Settings", "View", test.view);
        settings.SetInt("Settings", "Divide_Mode", test.divideMode);
        // Counts in list mode only. The grid cases store 0 here and still expect list style 1.
        settings.SetInt("Settings", "ListView", test.listView);
        settings.SetInt("Settings", "Divide_X", test.divideX);
        settings.SetInt("Settings", "Divide_Y", test.divideY);
        const tagVIEWERSETTINGS values = Load(settings);
        EXPECT_EQ(values.cellsPerPage, test.cells);
        EXPECT_EQ(values.columns, test.columns);
        EXPECT_EQ(values.rows, test.rows);
        EXPECT_EQ(values.listStyle, test.listStyle);
        EXPECT_EQ(values.drawingOrDetails, test.drawingOrDetails);
        // Says something only when the display is off, where the mode must be 0; otherwise the
        // value is compared with itself.
        EXPECT_EQ(values.divideMode, test.view == 0 ? 0 : values.divideMode);
    }
}

TEST(ViewerSettingsTest, LastDivisionIsReadInListModeOnly)
{
    CMemorySettingsStore settings;
    settings.SetInt("Settings", "Divide_Mode", 0);
    settings.SetInt("Settings", "Last_Divide", 32779);
    // Divide_Mode is 0 here, so the mode to return to cannot be derived from it and is read from
    // its own value.
    EXPECT_EQ(Load(settings).lastDivide, 32779);
    settings.SetInt("Settings", "Last_Divide", 0);
    // 0 names no grid to go back to, so the default 32778 is used.
    EXPECT_EQ(Load(settings).lastDivide, 32778);
    settings.SetInt("Settings", "Divide_Mode", 32776);
    settings.SetInt("Settings", "Last_Divide", 32779);
    // With a grid mode active, the last division is that mode, and the stored 32779 is ignored.
    EXPECT_EQ(Load(settings).lastDivide, 32776);
}

TEST(ViewerSettingsTest, TextExtensionsAndTheirDefaults)
{
    const struct {
        const char* name;
        std::vector<std::string> stored;
        // The entries as kept, with flag and original spelling; active holds the names flagged 1
        // in lower case. From "0 TXT" and "1 Log" only "log" is active. "X" and "1DWG" lack the
        // flag or the blank and are skipped without ending the list, and if no usable entry is
        // left the four defaults return.
        std::vector<std::string> entries;
        std::vector<std::string> active;
    } kCases[] = {
        {"only DWG", {"1 DWG"}, {"1 DWG"}, {"dwg"}},
        {"empty section", {}, {"1 TXT", "0 CSV", "0 LOG", "0 BAT"}, {"txt"}},
        {"stops at a gap", {"0 TXT", "1 Log", "", "1 BAT"}, {"0 TXT", "1 Log"}, {"log"}},
        {"malformed entries skipped", {"X", "1DWG", "1 JWW"}, {"1 JWW"}, {"jww"}},
        {"only malformed", {"1"}, {"1 TXT", "0 CSV", "0 LOG", "0 BAT"}, {"txt"}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        CMemorySettingsStore settings;
        for (size_t i = 0; i < test.stored.size(); ++i) {
            // An empty text stands for a key that is not stored. In the gap case "#3" is missing,
            // so "1 BAT" under "#4" is not reached.
            if (!test.stored[i].empty())
                settings.SetString("TextExt", NumberedKey(static_cast<int>(i + 1)), test.stored[i]);
        }
        const tagVIEWERSETTINGS values = Load(settings);
        // Both lists are compared, because the active names are derived from the entries and could
        // be wrong while the entries are right.
        EXPECT_EQ(values.textExtensions, test.entries);
        EXPECT_EQ(values.activeTextExtensions, test.active);
    }
}

TEST(ViewerSettingsTest, ListSectionsStopAtTheFirstGap)
{
    CMemorySettingsStore settings;
    // Index 2 is missing, so "/f3/" must not be read although it is stored.
    for (const int index : {0, 1, 3})
        settings.SetString("Favorite", NumberedKey(index), "/f" + std::to_string(index) + "/");
    // Twenty equal folders: the load keeps the first 16 and does not merge repeats.
    for (int index = 0; index < 20; ++index)
        settings.SetString("History", NumberedKey(index), "/h/");
    settings.SetString("Find_File", "#0", "*.jww");
    // The key exists but is empty, which ends the list like a missing key.
    settings.SetString("Find_File", "#1", "");
    settings.SetString("Find_File", "#2", "*.dxf");
    // This list starts at "#1", not "#0". Ten of the twelve entries are kept, and the first one
    // becomes the current extension.
    for (int index = 1; index <= 12; ++index)
        settings.SetString("OptionExt", NumberedKey(index), "*.e" + std::to_string(index));
    settings.SetInt("CSV", "#1", 3);
    settings.SetInt("CSV", "#2", 1);
    // "#3" is missing, so this 7 is not reached; the result is 3, 1 and thirteen zeros.
    settings.SetInt("CSV", "#4", 7);
    // A user command takes two keys: A holds the extension and a flag, B the program.
    settings.SetString("Application", "#0A", "JWW 1");
    settings.SetString("Application", "#0B", "/usr/bin/jw");
    // Without a flag the command counts as 1, and without "#1B" its program is empty. "#2A" is
    // missing, so the "png" entry after it is not reached.
    settings.SetString("Application", "#1A", "dxf");
    settings.SetString("Application", "#3A", "png 0");
    const tagVIEWERSETTINGS values = Load(settings);
    EXPECT_EQ(values.favorites, (std::vector<std::string>{"/f0/", "/f1/"}));
    EXPECT_EQ(values.history.size(), 16u);
    EXPECT_EQ(values.findFiles, std::vector<std::string>{"*.jww"});
    EXPECT_EQ(values.customExtensions.size(), 10u);
    EXPECT_EQ(values.currentCustomExtension, "*.e1");
    EXPECT_EQ(values.csvColumns, (std::array<int, 15>{3, 1}));
    EXPECT_EQ(values.userCommands,
              (std::vector<tagUSERCOMMAND>{{"jww", 1, "/usr/bin/jw"}, {"dxf", 1, ""}}));
}

// The background is one of the two choices of the options; anything else is damage.
TEST(ViewerSettingsTest, BackgroundIsBlackOrWhite)
{
    const struct {
        const char* stored;
        // "abc", "ff" and "1ffffff" are proper hexadecimal numbers but neither 0 nor 0xFFFFFF, so
        // they give black just like the texts that do not parse.
        uint32_t expected;
    } kRows[] = {{"0", 0}, {"ffffff", 0xFFFFFF}, {"FFFFFF", 0xFFFFFF}, {"0xffffff", 0xFFFFFF}, {"abc", 0},
                 {"ff", 0}, {"1ffffff", 0}, {"-1", 0}, {"", 0}, {"white", 0}};
    for (const auto& row : kRows) {
        CMemorySettingsStore settings;
        settings.SetString("Settings", "Back_Color", row.stored);
        EXPECT_EQ(Load(settings).clrBack, row.expected) << row.stored;
    }
}

// A folder value names one place whatever the current folder is; a pane no screen is wide enough for
// is damage too.
TEST(ViewerSettingsTest, RelativeFoldersAndHugePanesGiveTheDefaults)
{
    const tagVIEWERSETTINGS defaults = Load(CMemorySettingsStore());
    // "~/x" belongs here because only a shell expands the tilde; to the file system it is a
    // relative path.
    for (const char* folder : {"abc", "drawings/", "./x", "~/x"}) {
        CMemorySettingsStore settings;
        settings.SetString("Files", "Folder", folder);
        settings.SetString("Files", "SpiPath", folder);
        settings.SetInt("Settings", "Drive_X", 99999);
        const tagVIEWERSETTINGS values = Load(settings);
        EXPECT_EQ(values.folder, defaults.folder) << folder;
        // The plug-in path falls back to empty, not to the default folder.
        EXPECT_EQ(values.spiPath, "") << folder;
        EXPECT_EQ(values.driveX, 0);
    }
    CMemorySettingsStore settings;
    settings.SetString("Files", "SpiPath", "/usr/lib/spi");
    // A wide pane that is still accepted, in contrast to 99999 above.
    settings.SetInt("Settings", "Drive_X", 16384);
    EXPECT_EQ(Load(settings).spiPath, "/usr/lib/spi");
    EXPECT_EQ(Load(settings).driveX, 16384);
}

TEST(ViewerSettingsTest, CsvColumnsEndAtTheFirstUnknownNumber)
{
    CMemorySettingsStore settings;
    settings.SetInt("CSV", "#1", 5);
    settings.SetInt("CSV", "#2", 14);
    // 14 is the highest number accepted here. 15 is not skipped but ends the list, so the 1 under
    // "#4" is not read and the remaining columns are 0.
    settings.SetInt("CSV", "#3", 15);
    settings.SetInt("CSV", "#4", 1);
    EXPECT_EQ(Load(settings).csvColumns, (std::array<int, 15>{5, 14}));
}

TEST(ViewerSettingsTest, WrongTypesAndOutOfRangeValuesGiveTheDefaults)
{
    CMemorySettingsStore settings;
    settings.SetString("Settings", "Back_Color", "not hex");
    // The trailing blank makes this no whole number, so the value is the default 1 and not 3.
    settings.SetString("Settings", "Sort", "3 ");
    settings.SetInt("Settings", "Drive_X", -50);
    settings.SetInt("Settings", "View_Layer", 7);
    // A binary block where an integer is expected counts as a wrong type and gives the default 4.
    settings.SetBinary("Settings", "Memo", {1, 2});
    settings.SetString("Settings", "List_Width", "wide");
    // A window rectangle takes four numbers, so two leave it unset.
    settings.SetString("Settings", "FindFolderPos", "1,2");
    // Valid but without a closing slash; the load adds one, as the check for "/data/drawings/"
    // shows.
    settings.SetString("Files", "Folder", "/data/drawings");
    settings.SetString("Files", "CSV_Name", "");
    settings.SetInt("Files", "CSV_Sub", 3);
    settings.SetInt("Files", "DWG_View", 1);
    settings.SetInt("Files", "DWG_Com", 3);
    settings.SetInt("Files", "DWF_Com", 1);
    // 9 is a paper the round trip below keeps, but this text lacks the second part, so the paper
    // stays at -1.
    settings.SetString("Printer", "Paper", "9");
    // The parts are checked one by one: 1 and 0 are kept, and only the size 40 is replaced by 12.
    settings.SetString("PrintList", "Option", "1 0 40");
    // Here too only the bad part goes: the 0 stays and 99 becomes 3, while the unreadable "#2"
    // falls back as a whole.
    settings.SetString("PrintList", "#1", "0 99");
    settings.SetString("PrintList", "#2", "garbage");
    settings.SetString("PrintList", "#3", "1 8");
    const tagVIEWERSETTINGS values = Load(settings);
    // A record from an empty store, so that checks against it need no copy of the default lists.
    const tagVIEWERSETTINGS defaults = Load(CMemorySettingsStore());
    EXPECT_EQ(values.clrBack, 0u);
    EXPECT_EQ(values.sort, 1);
    EXPECT_EQ(values.driveX, 0);
    EXPECT_EQ(values.viewLayer, 1);
    EXPECT_EQ(values.memo, 4);
    EXPECT_EQ(values.listWidth, defaults.listWidth);
    EXPECT_FALSE(values.rcFindFolder);
    EXPECT_EQ(values.folder, "/data/drawings/");
    EXPECT_EQ(values.csvName, "Zumira.csv");
    EXPECT_EQ(values.csvSub, 0);
    // No DWG library and no viewer controls on this machine.
    EXPECT_EQ(values.dwgView, 0);
    EXPECT_EQ(values.dwgCom, 0);
    EXPECT_EQ(values.dwfCom, 0);
    EXPECT_EQ(values.printerPaper, -1);
    EXPECT_EQ(values.printListSubFolders, 1);
    EXPECT_EQ(values.printListFont, 0);
    EXPECT_EQ(values.printListFontSize, 12);
    EXPECT_EQ(values.printListItems[0], (tagPRINTLISTITEM{0, 3}));
    EXPECT_EQ(values.printListItems[1], defaults.printListItems[1]);
    EXPECT_EQ(values.printListItems[2], (tagPRINTLISTITEM{1, 8}));
}

TEST(ViewerSettingsTest, ShortListWidthBlockReplacesOnlyTheBytesItHolds)
{
    CMemorySettingsStore settings;
    // Nine bytes: two widths and the low byte of the third (140 = 0x8c becomes 7).
    settings.SetBinary("Settings", "List_Width", {200, 0, 0, 0, 100, 0, 0, 0, 7});
    // The widths are stored low byte first. The third keeps the three upper bytes of its default
    // 140, which are zero, so the new low byte makes it 7; the last four widths keep their
    // defaults.
    EXPECT_EQ(Load(settings).listWidth, (std::array<int32_t, 7>{200, 100, 7, 54, 54, -1, -1}));
}

// Values that differ from every default, so that a value the save forgets shows.
tagVIEWERSETTINGS ChangedValues()
{
    // Starts from a full set of defaults, so a field added later and not changed below still has a
    // valid value, but the round trip would then not notice if the save left it out.
    tagVIEWERSETTINGS values = Load(CMemorySettingsStore());
    values.clrBack = 0xFFFFFF;
    values.driveX = 250;
    values.divideX = 3;
    values.divideY = 2;
    // Switches to list mode before the next three assignments, so that nothing the call derives
    // can replace them. List mode is also the one in which lastDivide and a list style of 0 come
    // back from a load.
    SetDivision(values, 0);
    values.listStyle = 0;
    values.lastDivide = 32780;
    values.drawingOrDetails = 0;
    values.sort = 5;
    values.autoType = values.viewAttr = values.viewLayer = values.touchPan = values.antialias = 0;
    values.viewHide = values.viewArea = values.largeIcon = 1;
    values.applicationLook = 6;
    values.memo = 9;
    values.listWidth = {1, 2, 3, 4, 5, 6, 7};
    values.rcFindFolder = tagWINDOWRECT{10, 20, 300, 400};
    // A negative left edge, which a window partly off the screen can have, must survive the text
    // form.
    values.rcFindFile = tagWINDOWRECT{-5, 0, 100, 100};
    values.folder = "/srv/図面/";
    values.spiPath = "/opt/spi";
    values.csvTitle = 0;
    values.csvYear4 = values.csvUtf8 = 1;
    values.csvSub = 2;
    values.csvName = "一覧.csv";
    values.optionExt = 1;
    values.customExtensions = {"*.a", "*.b"};
    // Must equal the first custom extension, because the load takes the current one from there;
    // another value could not come back.
    values.currentCustomExtension = "*.a";
    values.textExtensions = {"0 TXT", "1 DWG"};
    // Must match the entries flagged 1 above, in lower case, since the load works this list out
    // from them.
    values.activeTextExtensions = {"dwg"};
    values.userCommands = {{"jww", 0, "/usr/bin/jw"}};
    values.favorites = {"/a/", "/b/"};
    values.history = {"/c/"};
    values.findFiles = {"*.jww"};
    values.findTexts = {"平面図"};
    values.csvColumns = {4, 2, 9};
    values.printDate = 0;
    values.printFileDate = values.printColor = 1;
    values.printerName = "PDF";
    values.printerPaper = 9;
    values.printerOrientation = 0;
    values.printListSubFolders = 1;
    values.printListFont = 0;
    values.printListFontSize = 20;
    values.printListItems[0] = {0, 5};
    // The last of the eight items, stored as "#8". Limits differ between items: this one holds
    // 100, while the first refuses 99.
    values.printListItems[7] = {0, 100};
    return values;
}

void ExpectSameValues(const tagVIEWERSETTINGS& loaded, const tagVIEWERSETTINGS& saved, const CKindTable& loadedKinds,
                      const CKindTable& savedKinds)
{
    // The listing covers every stored value, the kind table's included.
    EXPECT_EQ(ListSettings(loaded, loadedKinds), ListSettings(saved, savedKinds));
    // These values are worked out by the load from others, such as the cell count from the
    // division, so they are compared on their own in addition to the listing.
    EXPECT_EQ(loaded.cellsPerPage, saved.cellsPerPage);
    EXPECT_EQ(loaded.listStyle, saved.listStyle);
    EXPECT_EQ(loaded.drawingOrDetails, saved.drawingOrDetails);
    EXPECT_EQ(loaded.currentCustomExtension, saved.currentCustomExtension);
    EXPECT_EQ(loaded.activeTextExtensions, saved.activeTextExtensions);
}

TEST(ViewerSettingsTest, SaveThenLoadGivesBackEveryValue)
{
    CMemorySettingsStore base;
    base.SetInt("Files", "FileType", 3);
    base.SetInt("Ext", ".dxf", 0);
    CKindTable savedKinds;
    // Only the kind table is wanted here, with selection 3 and ".dxf" switched off; the returned
    // values are dropped.
    Load(base, savedKinds);
    const tagVIEWERSETTINGS saved = ChangedValues();

    CMemorySettingsStore settings;
    // The saves go to a second, empty store, so nothing from base can stand in for a value that
    // was not written.
    SaveSettings(settings, saved, savedKinds);
    SaveFavorites(settings, saved.favorites);
    // The last argument is 0 because no commands were stored before; the test on shortened lists
    // passes 3 after storing three.
    SaveUserCommands(settings, saved.userCommands, 0);
    SavePrintSettings(settings, saved, false);
    SavePrintSettings(settings, saved, true);
    SaveFrameSettings(settings, saved);
    CKindTable loadedKinds;
    const tagVIEWERSETTINGS loaded = Load(settings, loadedKinds);
    ExpectSameValues(loaded, saved, loadedKinds, savedKinds);
    // Compared with literal values, because the comparison above would also pass if both sides had
    // gone wrong in the same way.
    EXPECT_EQ(loadedKinds.GetSelection(), 3);
    EXPECT_EQ(loaded.folder, "/srv/図面/");
    EXPECT_EQ(loaded.rcFindFile, saved.rcFindFile);
}

TEST(ViewerSettingsTest, ShortenedListsLeaveNoStaleEntries)
{
    CMemorySettingsStore settings;
    CKindTable kinds;
    tagVIEWERSETTINGS values = Load(settings, kinds);
    values.customExtensions = {"*.1", "*.2", "*.3", "*.4", "*.5"};
    values.history = {"/1/", "/2/", "/3/"};
    values.favorites = {"/1/", "/2/", "/3/"};
    values.userCommands = {{"a", 1, "/a"}, {"b", 1, "/b"}, {"c", 1, "/c"}};
    // Fills the store with the long lists. The second round writes to the same store, where
    // entries past the new end would stay unless the save removes them.
    SaveSettings(settings, values, kinds);
    SaveFavorites(settings, values.favorites);
    SaveUserCommands(settings, values.userCommands, 0);

    values.customExtensions.resize(3);
    values.history.resize(1);
    values.favorites.resize(1);
    values.userCommands.resize(1);
    SaveSettings(settings, values, kinds);
    SaveFavorites(settings, values.favorites);
    // Three commands were stored before and one is left, so the 3 lets the save clear the two that
    // follow it.
    SaveUserCommands(settings, values.userCommands, 3);
    // The custom extensions start at "#1", so three of them end at "#3". History and favourites
    // start at "#0", so one entry already makes "#1" stale.
    for (const char* key : {"#4", "#5"})
        EXPECT_FALSE(settings.HasValue("OptionExt", key)) << key;
    EXPECT_FALSE(settings.HasValue("History", "#1"));
    EXPECT_FALSE(settings.HasValue("Favorite", "#1"));
    const tagVIEWERSETTINGS loaded = Load(settings);
    EXPECT_EQ(loaded.customExtensions, (std::vector<std::string>{"*.1", "*.2", "*.3"}));
    // The reader stops at the first gap, so a count of 1 shows that the second command is gone.
    EXPECT_EQ(loaded.userCommands.size(), 1u);
}

TEST(ViewerSettingsTest, ListingFollowsTheSaveOrder)
{
    CKindTable kinds;
    const tagVIEWERSETTINGS values = Load(CMemorySettingsStore(), kinds);
    const auto listing = ListSettings(values, kinds);
    std::vector<std::string> names;
    for (const auto& [name, text] : listing)
        names.push_back(name);
    const auto position = [&](const char* name) {
        // A name that is not listed gives names.size(), one past the last position.
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    const char* kOrder[] = {"Settings/Back_Color", "Settings/Drive_X", "Settings/Sort", "Settings/ListView",
                            "Settings/Touch_Pan", "Files/Folder", "Files/FileType", "Ext/.sfc", "Files/SpiPath",
                            "OptionExt/Option", "TextExt/#1", "Files/CSV_Name", "CSV/#15", "Settings/List_Width",
                            "Settings/LargeIcon", "Settings/ApplicationLook", "Printer/Paper", "PrintList/#8"};
    for (size_t i = 1; i < std::size(kOrder); ++i) {
        SCOPED_TRACE(kOrder[i]);
        EXPECT_LT(position(kOrder[i - 1]), position(kOrder[i]));
        // Needed beside the order check: a missing name gets the largest position and would pass
        // as coming later.
        EXPECT_LT(position(kOrder[i]), static_cast<std::ptrdiff_t>(names.size()));
    }
    EXPECT_EQ(listing.front(), (std::pair<std::string, std::string>{"Settings/Back_Color", "0"}));
    // Seven widths of four bytes, low byte first: 140 is 8c, 80 is 50, 54 is 36, and -1 is four
    // times ff.
    EXPECT_EQ(listing[position("Settings/List_Width")].second,
              "8c 00 00 00 50 00 00 00 8c 00 00 00 36 00 00 00 36 00 00 00 ff ff ff ff ff ff ff ff");
}

TEST(ViewerSettingsTest, ReadStoredValueAnswersMinusOneWhenMissing)
{
    CMemorySettingsStore settings;
    settings.SetString("Files", "SpiPath", "/opt/spi");
    settings.SetBinary("Settings", "List_Width", {1, 2, 3});
    std::vector<unsigned char> buffer;
    EXPECT_EQ(ReadStoredValue(settings, "Files", "None", buffer, 64), -1);
    // The limit of 4 cuts "/opt/spi" short. The result is the number of bytes delivered, not the
    // full length of 8, and the buffer holds no terminator.
    EXPECT_EQ(ReadStoredValue(settings, "Files", "SpiPath", buffer, 4), 4);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "/opt");
    // The buffer still holds the text from before; a value below the limit returns its own size.
    EXPECT_EQ(ReadStoredValue(settings, "Settings", "List_Width", buffer, 64), 3);
}

}  // namespace
