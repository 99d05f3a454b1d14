// The persisted values of the viewer with their defaults, the values derived from them at load,
// and the load and save of every section in its fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/kindtable.h"
#include "app/settingsstore.h"
#include "app/windowpos.h"

constexpr int kDivideOne = 32775;     // one cell; 32776 to 32779 are 2×2 to 5×5
constexpr int kDivideSixteen = 32778;
constexpr int kDivideCustom = 32780;  // "Divide_X" × "Divide_Y"
constexpr int kMaxCustomExtensions = 10;
constexpr int kMaxFolderEntries = 16;  // favorites and history
constexpr int kMaxFindEntries = 10;
constexpr int kCsvColumnCount = 15;
constexpr int kPrintListItemCount = 8;
constexpr int kListColumnCount = 7;
constexpr int kLastLook = 8;  // "ApplicationLook" 0 to 8

// One user command of section "Application": the program that opens files of an extension.
struct tagUSERCOMMAND {
    std::string extension;  // without its dot, lower case
    int longNames = 1;      // 1: the path in double quotes; 0: the short path (on Linux the same path)
    std::string program;

    bool operator==(const tagUSERCOMMAND&) const = default;
};

// One element of the list print: printed or not, and its width in characters.
struct tagPRINTLISTITEM {
    int flag = 1;
    int width = 0;

    bool operator==(const tagPRINTLISTITEM&) const = default;
};

struct tagVIEWERSETTINGS {
    // Section "Settings".
    uint32_t clrBack = 0;  // 0x00BBGGRR
    int driveX = 0;        // folder pane width; 0: a fifth of the client width
    int view = 1;
    int divideX = 6;
    int divideY = 6;
    int divideMode = kDivideSixteen;  // 32775 to 32780, or 0 in list mode
    int sort = 1;
    int lastDivide = kDivideSixteen;
    int autoType = 1;
    int viewHide = 0;
    int viewAttr = 1;
    int memo = 4;
    int viewArea = 0;
    int viewLayer = 1;
    int touchPan = 1;
    int antialias = 1;
    std::array<int32_t, kListColumnCount> listWidth{140, 80, 140, 54, 54, -1, -1};
    std::optional<tagWINDOWRECT> rcFindFolder;
    std::optional<tagWINDOWRECT> rcFindFile;
    int largeIcon = 0;
    int applicationLook = 0;  // 0 to 8; written when the user picks a look
    std::string webPage;      // the makers' web page ("WebPage"), only read; empty: none

    // Section "Files" ("FileType" lives in the kind table).
    std::string folder;  // ends with "/"
    int dwgView = 0;
    int dwgCom = 0;
    int dwfCom = 0;
    std::string spiPath;
    std::string fileManager;  // "Files/FileManager": the program the file manager commands start; "" xdg-open
    int csvTitle = 1;
    int csvYear4 = 0;
    int csvSub = 0;
    std::string csvName = "Zumira.csv";
    int csvUtf8 = 0;

    // Lists.
    int optionExt = 0;
    std::vector<std::string> customExtensions;  // most recent first
    std::string currentCustomExtension;
    std::vector<std::string> textExtensions;    // "1 TXT": active flag, a space, the extension
    std::vector<tagUSERCOMMAND> userCommands;
    std::vector<std::string> favorites;
    std::vector<std::string> history;
    std::vector<std::string> findFiles;
    std::vector<std::string> findTexts;
    std::array<int, kCsvColumnCount> csvColumns{};  // the first 0 ends the chosen columns

    // Printing.
    int printRange = 1;  // not stored: 0 all pages, 1 the current page, 2 the selected drawings
    int printDate = 1;
    int printFileDate = 0;
    int printColor = 0;
    std::string printerName;
    int printerPaper = -1;
    int printerOrientation = 1;
    int printListSubFolders = 0;
    int printListFont = 1;  // 0 mincho, 1 gothic
    int printListFontSize = 12;
    std::array<tagPRINTLISTITEM, kPrintListItemCount> printListItems{
        {{1, 3}, {1, 12}, {1, 9}, {1, 19}, {1, 4}, {1, 4}, {1, 40}, {1, 40}}};

    // Derived at load, not stored (the list style is stored in list mode only).
    int cellsPerPage = 16;  // 0 list mode, -1 no display
    int columns = 4;
    int rows = 4;
    int lastMultiMode = kDivideSixteen;  // the last division with more than one cell
    int listStyle = 1;  // "ListView" in list mode: 0 list, 1 details
    int drawingOrDetails = 1;
    std::vector<std::string> activeTextExtensions;  // lower case, without the dot
};

// What the load needs to know about the machine.
struct tagSETTINGSENVIRONMENT {
    FAssociationTest hasApp;          // null: no application opens anything
    bool bDwgLibrary = false;         // the external DWG library was found
    std::string strDefaultFolder;     // "Folder" when none is stored
};

// The environment of this machine: its MIME associations (read once), no DWG library, the home
// folder.
tagSETTINGSENVIRONMENT GetSystemEnvironment();
// The user's home folder with a trailing "/", or "/" when there is none.
std::string GetDefaultFolder();

// Reads every value, bringing each out-of-range value into range or to its default, builds the
// kind table and computes the derived values.
void LoadSettings(const CSettingsStore& settings, const tagSETTINGSENVIRONMENT& env, tagVIEWERSETTINGS& values,
                  CKindTable& kinds);
// LoadSettings from the user's settings file with this machine's environment, which it returns.
// Never writes the file.
tagSETTINGSENVIRONMENT LoadUserSettings(tagVIEWERSETTINGS& values, CKindTable& kinds);
// Writes the values kept from run to run at exit (favorites, user commands and print settings are
// written by their own operations when they change). Does not flush.
void SaveSettings(CSettingsStore& settings, const tagVIEWERSETTINGS& values, const CKindTable& kinds);
void SaveFavorites(CSettingsStore& settings, const std::vector<std::string>& favorites);
// For list printing "PrintList", else "Prints"; "Printer" in both cases.
void SavePrintSettings(CSettingsStore& settings, const tagVIEWERSETTINGS& values, bool forList);
// The two values the main frame writes itself: "LargeIcon" at close, "ApplicationLook" when a look is picked.
void SaveFrameSettings(CSettingsStore& settings, const tagVIEWERSETTINGS& values);
// Clears the entries from oldCount - 1 down to the new count, then writes every command.
void SaveUserCommands(CSettingsStore& settings, const std::vector<tagUSERCOMMAND>& commands, int oldCount);

// Applies division command mode (0: list mode): grid, cells per page, the last division. Used by
// the load and by the division commands.
void SetDivision(tagVIEWERSETTINGS& values, int mode);
// The lower-cased extensions of the entries whose flag is "1".
std::vector<std::string> BuildActiveTextExtensions(const std::vector<std::string>& entries);
// True when the lower-case extension (without its dot) is one of the active text extensions.
bool IsTextExtension(const std::vector<std::string>& active, std::string_view extension);

// Copies at most capacity bytes of a stored value (a byte block, or a string or an integer as its
// UTF-8 text) into buffer; the number of bytes copied, or -1 when the value is missing.
int ReadStoredValue(const CSettingsStore& settings, std::string_view section, std::string_view key,
                    std::vector<unsigned char>& buffer, size_t capacity);

// Every value as ("Section/Key", text) in the save order, the values saved only in some states
// included, then "LargeIcon", "ApplicationLook", favorites, user commands and print settings. Byte blocks are
// hexadecimal bytes separated by blanks.
std::vector<std::pair<std::string, std::string>> ListSettings(const tagVIEWERSETTINGS& values,
                                                              const CKindTable& kinds);
