// Loading and saving the viewer's values: every key with its default and range, in the order the
// values depend on each other (the division before the list style, the kind table before the
// association flags).
#include "app/viewersettings.h"

#include <QDir>

#include <algorithm>
#include <memory>
#include <charconv>
#include <cstring>

#include "app/inisettingsstore.h"
#include "app/memorysettingsstore.h"
#include "app/recordingsettingsstore.h"
#include "app/settingsvalues.h"
#include "base/asciitext.h"
#include "platform/associations.h"

namespace {

// Moves the viewer's values between a settings store and tagVIEWERSETTINGS. LoadSettings resets
// the structure and runs the Load functions one after another, each replacing unusable stored text
// or numbers so that the rest of the program can rely on the ranges. WriteSettings holds the bulk
// of the saving and serves both SaveSettings and ListSettings. Favorites, frame look, print
// options and user commands have save functions of their own, so SaveSettings alone does not store
// them. Numbered lists are read up to a gap, which is why saving must clear or overwrite old
// tails.
constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kFiles = "Files";
constexpr std::string_view kOptionExt = "OptionExt";
constexpr std::string_view kTextExt = "TextExt";
constexpr std::string_view kApplication = "Application";
constexpr std::string_view kCsv = "CSV";
constexpr std::string_view kFavorite = "Favorite";
constexpr std::string_view kHistory = "History";
constexpr std::string_view kFindFile = "Find_File";
constexpr std::string_view kFindText = "Find_Text";
constexpr std::string_view kPrints = "Prints";
constexpr std::string_view kPrinter = "Printer";
constexpr std::string_view kPrintList = "PrintList";

constexpr uint32_t kBackWhite = 0xFFFFFF;
constexpr int kMaxPaneWidth = 16384;  // pixels of the folder pane
constexpr int kMaxDivide = 8;      // columns and rows of the custom grid
constexpr int kMaxCells = 64;
constexpr int kLastCsvColumn = 14;  // the CSV columns are numbered 1 to 14
constexpr int kMaxColumnWidth = 10000;
// The leading digit switches an extension on or off, so with these defaults
// BuildActiveTextExtensions yields just "txt".
constexpr std::array<const char*, 4> kDefaultTextExtensions{"1 TXT", "0 CSV", "0 LOG", "0 BAT"};
// Widths the list print accepts per item; the modified time and the attributes have fixed widths.
constexpr std::array<std::pair<int, int>, kPrintListItemCount> kPrintListWidthRanges{
    {{2, 5}, {12, 256}, {7, 10}, {19, 19}, {4, 4}, {1, 8}, {1, 256}, {1, 256}}};

bool IsDivisionMode(int mode)
{
    return mode >= kDivideOne && mode <= kDivideCustom;
}

bool IsTextExtensionEntry(std::string_view entry)
{
    // Needs the digit, the space and at least one more character: "1 TXT" passes, while "1 " and
    // "2 TXT" do not.
    return entry.size() > 2 && (entry[0] == '0' || entry[0] == '1') && entry[1] == ' ';
}

void LoadDivision(const CSettingsStore& settings, tagVIEWERSETTINGS& values)
{
    // The options offer black and white only; "abc" parses as hexadecimal but is no choice of theirs.
    const uint32_t back = ParseHex(settings.GetString(kSettings, "Back_Color", "0")).value_or(0);
    values.clrBack = back == kBackWhite ? kBackWhite : 0;
    // Wider than any screen is damage; 0 lets the window take a fifth of its width.
    values.driveX = ReadInRange(settings, kSettings, "Drive_X", 0, 0, kMaxPaneWidth);
    values.view = ReadFlag(settings, kSettings, "View", 1);
    values.divideX = ReadInRange(settings, kSettings, "Divide_X", 6, 1, kMaxDivide);
    values.divideY = ReadInRange(settings, kSettings, "Divide_Y", 6, 1, kMaxDivide);
    const int mode = settings.GetInt(kSettings, "Divide_Mode", kDivideSixteen);
    // Mode 0 is valid here and means no division, although IsDivisionMode is not asked about it;
    // other unknown numbers become kDivideSixteen.
    values.divideMode = mode == 0 || IsDivisionMode(mode) ? mode : kDivideSixteen;
    // Has to follow the reading of divideX and divideY, because the custom mode multiplies them
    // into cellsPerPage, which the rest of this function tests.
    SetDivision(values, values.divideMode);
    if (values.view == 0) {
        // Overrides what SetDivision has just computed. The -1 keeps this state apart from 0, so
        // the list style below is not read and drawingOrDetails becomes false.
        values.cellsPerPage = -1;
        values.divideMode = 0;
    }
    values.sort = ReadInRange(settings, kSettings, "Sort", 1, 0, 5);
    values.listStyle = 1;
    // With a division active the stored style is ignored and 1 is used; WriteSettings likewise
    // leaves the stored style alone in that state.
    if (values.cellsPerPage == 0) {
        values.listStyle = ReadFlag(settings, kSettings, "ListView", 1);
        // SetDivision leaves lastDivide untouched for mode 0, so the division to return to must
        // come from the store.
        const int last = settings.GetInt(kSettings, "Last_Divide", values.divideMode);
        values.lastDivide = IsDivisionMode(last) ? last : kDivideSixteen;
    }
    // 16 cells give true, 0 cells give true with list style 1 and false with style 0, and -1 cells
    // give false.
    values.drawingOrDetails = values.cellsPerPage > 0 || (values.cellsPerPage == 0 && values.listStyle == 1);
}

void LoadDisplayFlags(const CSettingsStore& settings, tagVIEWERSETTINGS& values)
{
    values.autoType = ReadFlag(settings, kSettings, "AutoType", 1);
    values.viewHide = ReadFlag(settings, kSettings, "View_Hide", 0);
    values.viewAttr = ReadFlag(settings, kSettings, "View_Attr", 1);
    values.memo = ReadInRange(settings, kSettings, "Memo", 4, 0, kMaxCells);
    values.viewArea = ReadFlag(settings, kSettings, "View_Area", 0);
    values.viewLayer = ReadFlag(settings, kSettings, "View_Layer", 1);
    values.touchPan = ReadFlag(settings, kSettings, "Touch_Pan", 1);
    values.antialias = ReadFlag(settings, kSettings, "Antialias", 1);
    values.largeIcon = ReadFlag(settings, kSettings, "LargeIcon", 0);
    values.applicationLook = ReadInRange(settings, kSettings, "ApplicationLook", 0, 0, kLastLook);
    values.rcFindFolder = ParseWindowPos(settings.GetString(kSettings, "FindFolderPos", ""));
    values.rcFindFile = ParseWindowPos(settings.GetString(kSettings, "FindFilePos", ""));
    // Read here but written by none of the save functions below, so a value placed in the store
    // stays as it is.
    values.webPage = settings.GetString(kSettings, "WebPage", "");
}

void LoadFolder(const CSettingsStore& settings, const tagSETTINGSENVIRONMENT& env, tagVIEWERSETTINGS& values)
{
    // Ensures a non-empty fallback, which the call to back() further down depends on.
    const std::string fallback = env.strDefaultFolder.empty() ? std::string("/") : env.strDefaultFolder;
    values.folder = settings.GetString(kFiles, "Folder", fallback);
    // A relative folder would mean a different place for every current folder.
    if (values.folder.empty() || values.folder[0] != '/')
        values.folder = fallback;
    // Folders are kept with a closing slash: "/home/a" becomes "/home/a/", while "/" stays
    // unchanged.
    if (values.folder.back() != '/')
        values.folder += '/';
}

void LoadDrawingPaths(const CSettingsStore& settings, const tagSETTINGSENVIRONMENT& env,
                      tagVIEWERSETTINGS& values)
{
    values.dwgView = ReadInRange(settings, kFiles, "DWG_View", 0, 0, 2);
    if (!env.bDwgLibrary)
        values.dwgView = 0;
    // 1 is the external DWG library; 2 to 4, like both DWF choices, are viewer controls that
    // Linux does not have.
    values.dwgCom = ReadInRange(settings, kFiles, "DWG_Com", 0, 0, 4);
    if (values.dwgCom > 1 || (values.dwgCom == 1 && !env.bDwgLibrary))
        values.dwgCom = 0;
    // Set without reading the store; the next save therefore writes 0 over whatever DWF_Com held.
    values.dwfCom = 0;
    values.spiPath = settings.GetString(kFiles, "SpiPath", "");
    // As with the folder, a relative path would depend on the current directory, so it is dropped
    // and the path counts as not set.
    if (!values.spiPath.empty() && values.spiPath[0] != '/')
        values.spiPath.clear();
    values.fileManager = settings.GetString(kFiles, "FileManager", "");
}

void LoadExtensionLists(const CSettingsStore& settings, tagVIEWERSETTINGS& values)
{
    values.optionExt = ReadFlag(settings, kOptionExt, "Option", 0);
    values.customExtensions = ReadStringList(settings, kOptionExt, 1, kMaxCustomExtensions);
    values.currentCustomExtension = values.customExtensions.empty() ? std::string() : values.customExtensions.front();

    values.textExtensions.clear();
    // An empty or missing key ends the list, whereas a malformed entry is just passed over: "1
    // TXT", "x", "0 LOG" loads two entries. The next save then numbers them without the gap.
    for (int index = 1;; ++index) {
        const std::string entry = settings.GetString(kTextExt, NumberedKey(index), "");
        if (entry.empty())
            break;
        if (IsTextExtensionEntry(entry))
            values.textExtensions.push_back(entry);
    }
    // Also applies when entries were stored but none had the right form, so the list is not left
    // empty.
    if (values.textExtensions.empty())
        values.textExtensions.assign(kDefaultTextExtensions.begin(), kDefaultTextExtensions.end());
    // A derived copy of the switched-on entries; it must be rebuilt whenever textExtensions
    // changes, or IsTextExtension answers from the old list.
    values.activeTextExtensions = BuildActiveTextExtensions(values.textExtensions);
}

// "#%dA" is "%s %d": the extension and the long-names flag; "#%dB" the program.
void LoadUserCommands(const CSettingsStore& settings, tagVIEWERSETTINGS& values)
{
    values.userCommands.clear();
    for (int index = 0;; ++index) {
        const std::string head = settings.GetString(kApplication, NumberedKey(index) + "A", "");
        if (head.empty())
            break;
        const size_t space = head.find(' ');
        tagUSERCOMMAND command;
        command.extension = ToLowerAscii(head.substr(0, space));
        // A head without a space has no flag; substr(0, npos) above then takes the whole text as
        // the extension.
        const std::optional<int> flag =
            space == std::string::npos ? std::nullopt : ParseWholeInt(std::string_view(head).substr(space + 1));
        // Just a clean 0 turns long names off: "DWG 0" gives "dwg" and 0, while "DWG", "DWG 5" and
        // "DWG x" give "dwg" and 1.
        command.longNames = flag == 0 ? 0 : 1;
        command.program = settings.GetString(kApplication, NumberedKey(index) + "B", "");
        values.userCommands.push_back(std::move(command));
    }
}

void LoadRecentLists(const CSettingsStore& settings, tagVIEWERSETTINGS& values)
{
    // Keys count from 0 in these four lists, hence the limits less one; the custom extensions
    // count from 1 and pass their full limit.
    values.favorites = ReadStringList(settings, kFavorite, 0, kMaxFolderEntries - 1);
    values.history = ReadStringList(settings, kHistory, 0, kMaxFolderEntries - 1);
    values.findFiles = ReadStringList(settings, kFindFile, 0, kMaxFindEntries - 1);
    values.findTexts = ReadStringList(settings, kFindText, 0, kMaxFindEntries - 1);
}

void LoadCsv(const CSettingsStore& settings, tagVIEWERSETTINGS& values)
{
    values.csvTitle = ReadFlag(settings, kFiles, "CSV_Title", 1);
    values.csvYear4 = ReadFlag(settings, kFiles, "CSV_Year4", 0);
    values.csvSub = ReadInRange(settings, kFiles, "CSV_Sub", 0, 0, 2);
    values.csvName = settings.GetString(kFiles, "CSV_Name", "Zumira.csv");
    // The default passed to GetString covers a missing key; this covers a name stored as empty.
    if (values.csvName.empty())
        values.csvName = "Zumira.csv";
    values.csvUtf8 = ReadFlag(settings, kFiles, "CSV_UTF8", 0);
    values.csvColumns.fill(0);
    for (int i = 0; i < kCsvColumnCount; ++i) {
        const int column = settings.GetInt(kCsv, NumberedKey(i + 1), 0);
        // The first number outside 1 to 14 ends the column list. Stored values 3, 1, 0, 5 load as
        // 3, 1 and then zeros, so the 5 is lost.
        if (column <= 0 || column > kLastCsvColumn)
            break;
        values.csvColumns[i] = column;
    }
}

void LoadPrintSettings(const CSettingsStore& settings, tagVIEWERSETTINGS& values)
{
    // Not kept in the store; each load starts again with 1.
    values.printRange = 1;
    values.printDate = ReadFlag(settings, kPrints, "Date", 1);
    values.printFileDate = ReadFlag(settings, kPrints, "FileDate", 0);
    values.printColor = ReadFlag(settings, kPrints, "Color", 0);
    values.printerName = settings.GetString(kPrinter, "Name", "");
    // Text that does not parse as two numbers leaves the structure's defaults in place. "-5 2"
    // parses and is corrected to paper -1 and orientation 1.
    if (const auto paper = ParseIntList(settings.GetString(kPrinter, "Paper", "-1 1"), 2)) {
        values.printerPaper = std::max(-1, (*paper)[0]);
        values.printerOrientation = (*paper)[1] == 0 ? 0 : 1;
    }
    if (const auto option = ParseIntList(settings.GetString(kPrintList, "Option", "0 1 12"), 3)) {
        values.printListSubFolders = (*option)[0] == 1 ? 1 : 0;
        values.printListFont = (*option)[1] == 0 ? 0 : 1;
        // A size outside 8 to 28 becomes 12 rather than the nearest limit, so "1 0 40" gives
        // sub-folders 1, font 0 and size 12.
        values.printListFontSize = (*option)[2] >= 8 && (*option)[2] <= 28 ? (*option)[2] : 12;
    }
    if (const auto block = settings.GetBinary(kSettings, "List_Width")) {
        // Starts as a copy of the defaults, so a block shorter than the array replaces just the
        // leading columns. The min in the copy stops a longer block from running past the end.
        std::array<int32_t, kListColumnCount> stored = values.listWidth;
        std::memcpy(stored.data(), block->data(), std::min(block->size(), sizeof(stored)));
        for (int i = 0; i < kListColumnCount; ++i) {
            // Checked column by column: one damaged width keeps its default without discarding the
            // others. -1 is accepted as a value.
            if (stored[i] >= -1 && stored[i] <= kMaxColumnWidth)
                values.listWidth[i] = stored[i];
        }
    }
    for (int i = 0; i < kPrintListItemCount; ++i) {
        const std::string text = settings.GetString(kPrintList, NumberedKey(i + 1), "");
        if (text.empty())
            break;
        const auto item = ParseIntList(text, 2);
        // Malformed text costs one item its stored values, but an empty entry ends the reading, so
        // the items after it keep their defaults.
        if (!item)
            continue;
        tagPRINTLISTITEM& target = values.printListItems[i];
        target.flag = (*item)[0] == 0 ? 0 : 1;
        const auto [low, high] = kPrintListWidthRanges[i];
        // The flag is taken even when the width is refused. For the second item, with range 12 to
        // 256, "1 300" sets the flag to 1 and leaves the width as it was.
        if ((*item)[1] >= low && (*item)[1] <= high)
            target.width = (*item)[1];
    }
}

std::vector<unsigned char> ListWidthBytes(const std::array<int32_t, kListColumnCount>& widths)
{
    // Raw int32 values in the machine's own byte order, the same layout LoadPrintSettings copies
    // back, so both sides must change together.
    std::vector<unsigned char> bytes(sizeof(widths));
    std::memcpy(bytes.data(), widths.data(), bytes.size());
    return bytes;
}

// The save at exit; listEverything also writes what is saved only in some states, for listings.
void WriteSettings(CSettingsStore& settings, const tagVIEWERSETTINGS& values, const CKindTable& kinds,
                   bool listEverything)
{
    settings.SetString(kSettings, "Back_Color", FormatHex(values.clrBack));
    // At 0 nothing is written, and a width saved earlier stays in the store.
    if (values.driveX > 0 || listEverything)
        settings.SetInt(kSettings, "Drive_X", values.driveX);
    settings.SetInt(kSettings, "View", values.view);
    settings.SetInt(kSettings, "Divide_X", values.divideX);
    settings.SetInt(kSettings, "Divide_Y", values.divideY);
    settings.SetInt(kSettings, "Divide_Mode", values.divideMode);
    settings.SetInt(kSettings, "Sort", values.sort);
    // While a division is active, listStyle holds the 1 forced by LoadDivision or an older choice;
    // skipping the write protects the stored style and last division from it.
    if (values.cellsPerPage == 0 || listEverything) {
        settings.SetInt(kSettings, "ListView", values.listStyle);
        settings.SetInt(kSettings, "Last_Divide", values.lastDivide);
    }
    settings.SetInt(kSettings, "AutoType", values.autoType);
    settings.SetInt(kSettings, "View_Hide", values.viewHide);
    settings.SetInt(kSettings, "View_Attr", values.viewAttr);
    settings.SetInt(kSettings, "Memo", values.memo);
    settings.SetInt(kSettings, "View_Area", values.viewArea);
    settings.SetInt(kSettings, "View_Layer", values.viewLayer);
    settings.SetInt(kSettings, "Touch_Pan", values.touchPan);
    settings.SetInt(kSettings, "Antialias", values.antialias);
    settings.SetString(kFiles, "Folder", values.folder);
    kinds.Save(settings);
    settings.SetInt(kFiles, "DWG_View", values.dwgView);
    settings.SetInt(kFiles, "DWG_Com", values.dwgCom);
    settings.SetInt(kFiles, "DWF_Com", values.dwfCom);
    settings.SetString(kFiles, "SpiPath", values.spiPath);
    settings.SetString(kFiles, "FileManager", values.fileManager);

    // Clearing first removes the tail of a longer earlier list, which the next load would
    // otherwise read as current entries. Option lives in the same section and so must be written
    // after the clearing.
    settings.DeleteKeyTree(kOptionExt);
    settings.SetInt(kOptionExt, "Option", values.optionExt);
    WriteStringList(settings, kOptionExt, 1, values.customExtensions);
    settings.DeleteKeyTree(kTextExt);
    WriteStringList(settings, kTextExt, 1, values.textExtensions);

    settings.SetInt(kFiles, "CSV_Title", values.csvTitle);
    settings.SetInt(kFiles, "CSV_Year4", values.csvYear4);
    settings.SetInt(kFiles, "CSV_Sub", values.csvSub);
    settings.SetString(kFiles, "CSV_Name", values.csvName);
    settings.SetInt(kFiles, "CSV_UTF8", values.csvUtf8);
    // Writes the unused columns too; the zero after the last used one is what stops LoadCsv, and
    // it also overwrites columns of a longer earlier list.
    for (int i = 0; i < kCsvColumnCount; ++i)
        settings.SetInt(kCsv, NumberedKey(i + 1), values.csvColumns[i]);

    // Favorites are left out of these rewritten lists; SaveFavorites stores them on its own.
    settings.DeleteKeyTree(kHistory);
    WriteStringList(settings, kHistory, 0, values.history);
    settings.DeleteKeyTree(kFindFile);
    WriteStringList(settings, kFindFile, 0, values.findFiles);
    settings.DeleteKeyTree(kFindText);
    WriteStringList(settings, kFindText, 0, values.findTexts);
    settings.SetBinary(kSettings, "List_Width", ListWidthBytes(values.listWidth));
    // A position that is not set is skipped, so an earlier one in the store is kept instead of
    // being blanked.
    if (values.rcFindFolder)
        settings.SetString(kSettings, "FindFolderPos", FormatWindowPos(*values.rcFindFolder));
    if (values.rcFindFile)
        settings.SetString(kSettings, "FindFilePos", FormatWindowPos(*values.rcFindFile));
}

}  // namespace

std::string GetDefaultFolder()
{
    const QString home = QDir::homePath();
    if (home.isEmpty() || !QDir(home).exists())
        return "/";
    const std::string folder = QDir::cleanPath(home).toStdString();
    // cleanPath removes a trailing slash except for the root, so "/home/a" gains one and "/" does
    // not become "//".
    return folder.ends_with('/') ? folder : folder + "/";
}

tagSETTINGSENVIRONMENT GetSystemEnvironment()
{
    tagSETTINGSENVIRONMENT env;
    // One reading of the association files serves every kind row of the load.
    const auto associations = std::make_shared<const CMimeAssociations>();
    // The lambda shares ownership of the associations, so they live as long as any copy of hasApp,
    // even after this function has returned.
    env.hasApp = [associations](std::string_view extension) { return associations->HasAssociatedApp(extension); };
    env.strDefaultFolder = GetDefaultFolder();
    return env;
}

void SetDivision(tagVIEWERSETTINGS& values, int mode)
{
    values.divideMode = mode;
    if (mode == 0) {
        values.cellsPerPage = 0;
        // One cell each way although cellsPerPage is 0. Returning here keeps lastMultiMode and
        // lastDivide, so the earlier division can be restored.
        values.columns = values.rows = 1;
        return;
    }
    if (mode == kDivideCustom) {
        // Uses divideX and divideY as they stand, so a caller sets them before choosing the custom
        // mode; 6 and 6 give 36 cells.
        values.columns = values.divideX;
        values.rows = values.divideY;
    } else {
        // The modes are consecutive numbers: kDivideOne gives 1 by 1, the mode after it 2 by 2,
        // which is 4 cells, and so on.
        values.columns = values.rows = mode - (kDivideOne - 1);
    }
    values.cellsPerPage = values.columns * values.rows;
    // Tests the number of cells and not the mode, so a custom grid of 1 by 1 does not replace the
    // remembered multi-cell mode either.
    if (values.cellsPerPage != 1)
        values.lastMultiMode = mode;
    values.lastDivide = mode;
}

std::vector<std::string> BuildActiveTextExtensions(const std::vector<std::string>& entries)
{
    std::vector<std::string> active;
    for (const std::string& entry : entries) {
        // The size test guards the substr(2) below, which cuts off the digit and the space: "1
        // TXT" becomes "txt" and "0 LOG" is left out.
        if (entry.size() > 2 && entry[0] == '1')
            active.push_back(ToLowerAscii(entry.substr(2)));
    }
    return active;
}

bool IsTextExtension(const std::vector<std::string>& active, std::string_view extension)
{
    // An exact comparison with lower-case entries, so the caller must pass the extension in lower
    // case and without a dot: "TXT" would not match "txt".
    return std::find(active.begin(), active.end(), extension) != active.end();
}

void LoadSettings(const CSettingsStore& settings, const tagSETTINGSENVIRONMENT& env, tagVIEWERSETTINGS& values,
                  CKindTable& kinds)
{
    // An environment without a test counts every extension as having no program, which lets a load
    // run without looking at the system.
    const FAssociationTest hasApp = env.hasApp ? env.hasApp : [](std::string_view) { return false; };
    // Clears what an earlier load left behind; the Load functions that keep a value on bad input
    // then keep the default and not an old setting.
    values = tagVIEWERSETTINGS();
    LoadDivision(settings, values);
    LoadDisplayFlags(settings, values);
    LoadFolder(settings, env, values);
    kinds.Build(settings, hasApp);
    LoadDrawingPaths(settings, env, values);
    LoadExtensionLists(settings, values);
    LoadUserCommands(settings, values);
    LoadRecentLists(settings, values);
    LoadCsv(settings, values);
    LoadPrintSettings(settings, values);
    kinds.FillAssociations(hasApp);
}

tagSETTINGSENVIRONMENT LoadUserSettings(tagVIEWERSETTINGS& values, CKindTable& kinds)
{
    const CIniSettingsStore store(GetUserSettingsPath());
    tagSETTINGSENVIRONMENT environment = GetSystemEnvironment();
    LoadSettings(store, environment, values, kinds);
    // Handed back so that the caller can go on using the same association readings and default
    // folder without collecting them again.
    return environment;
}

void SaveSettings(CSettingsStore& settings, const tagVIEWERSETTINGS& values, const CKindTable& kinds)
{
    WriteSettings(settings, values, kinds, false);
}

void SaveFavorites(CSettingsStore& settings, const std::vector<std::string>& favorites)
{
    settings.DeleteKeyTree(kFavorite);
    WriteStringList(settings, kFavorite, 0, favorites);
}

void SaveFrameSettings(CSettingsStore& settings, const tagVIEWERSETTINGS& values)
{
    settings.SetInt(kSettings, "LargeIcon", values.largeIcon);
    settings.SetInt(kSettings, "ApplicationLook", values.applicationLook);
}

void SavePrintSettings(CSettingsStore& settings, const tagVIEWERSETTINGS& values, bool forList)
{
    if (forList) {
        settings.SetString(kPrintList, "Option",
                           std::to_string(values.printListSubFolders) + " " + std::to_string(values.printListFont)
                               + " " + std::to_string(values.printListFontSize));
        for (int i = 0; i < kPrintListItemCount; ++i) {
            const tagPRINTLISTITEM& item = values.printListItems[i];
            settings.SetString(kPrintList, NumberedKey(i + 1),
                               std::to_string(item.flag) + " " + std::to_string(item.width));
        }
    } else {
        settings.SetInt(kPrints, "Date", values.printDate);
        settings.SetInt(kPrints, "FileDate", values.printFileDate);
        settings.SetInt(kPrints, "Color", values.printColor);
    }
    // Shared by both kinds of printing, so the printer and paper are written whichever branch ran,
    // and the last save decides for both.
    settings.SetString(kPrinter, "Name", values.printerName);
    settings.SetString(kPrinter, "Paper",
                       std::to_string(values.printerPaper) + " " + std::to_string(values.printerOrientation));
}

void SaveUserCommands(CSettingsStore& settings, const std::vector<tagUSERCOMMAND>& commands, int oldCount)
{
    // Blanks the entries beyond the new count, since LoadUserCommands reads until an empty "A"
    // key: with 5 old and 3 new commands, numbers 4 and 3 are emptied. The cast matters: compared
    // as unsigned, an index of -1 would be huge and the loop would run when there were no old
    // commands.
    for (int index = oldCount - 1; index >= static_cast<int>(commands.size()); --index) {
        settings.SetString(kApplication, NumberedKey(index) + "A", "");
        settings.SetString(kApplication, NumberedKey(index) + "B", "");
    }
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string key = NumberedKey(static_cast<int>(i));
        // Written in the form LoadUserCommands splits at the first space, for example "dwg 1"; an
        // extension containing a space would not come back whole.
        settings.SetString(kApplication, key + "A",
                           commands[i].extension + " " + std::to_string(commands[i].longNames));
        settings.SetString(kApplication, key + "B", commands[i].program);
    }
}

int ReadStoredValue(const CSettingsStore& settings, std::string_view section, std::string_view key,
                    std::vector<unsigned char>& buffer, size_t capacity)
{
    // A missing value gives -1 and leaves buffer untouched, which tells it apart from an empty
    // value, whose result is 0.
    if (!settings.HasValue(section, key))
        return -1;
    std::vector<unsigned char> bytes;
    if (auto block = settings.GetBinary(section, key)) {
        bytes = std::move(*block);
    } else {
        // A value that is not available as binary is returned as the bytes of its text, with no
        // terminating zero added.
        const std::string text = settings.GetString(section, key, "");
        bytes.assign(text.begin(), text.end());
    }
    // Longer values are cut without notice: "abcdef" with a capacity of 4 gives "abcd" and the
    // result 4.
    bytes.resize(std::min(bytes.size(), capacity));
    buffer = std::move(bytes);
    return static_cast<int>(buffer.size());
}

std::vector<std::pair<std::string, std::string>> ListSettings(const tagVIEWERSETTINGS& values,
                                                              const CKindTable& kinds)
{
    // Runs the ordinary save functions against a recording store, so the listing uses the same
    // keys and formats as a real save and leaves the user's settings alone.
    CRecordingSettingsStore listing;
    WriteSettings(listing, values, kinds, true);
    SaveFrameSettings(listing, values);
    SaveFavorites(listing, values.favorites);
    // An old count of 0 means there is nothing to blank, so no empty entries appear in the
    // listing.
    SaveUserCommands(listing, values.userCommands, 0);
    // Both forms are needed because each call writes just one of the two groups of print options.
    SavePrintSettings(listing, values, false);
    SavePrintSettings(listing, values, true);
    return listing.GetEntries();
}

