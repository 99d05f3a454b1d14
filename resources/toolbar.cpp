// The toolbar resource as data.
#include "resources/toolbar.h"

#include <algorithm>
#include <iterator>

#include "resources/commandids.h"

namespace {

constexpr int kSeparator = 0;

// Position matters as well as order: adding or removing an entry or separator ahead of kCmdKindBox
// shifts kKindBoxIndex.
constexpr int kButtons[] = {
    kCmdFavoriteMenu, kCmdHistoryMenu, kCmdFindFolder, kSeparator,
    kCmdFindFile, kSeparator,
    kCmdArchive, kCmdMail, kCmdPrint, kSeparator,
    kCmdKindBox, kCmdSetFrame, kSeparator,
    kCmdWindowUpdate, kCmdSortMenu, kCmdPrevPage, kCmdNextPage, kSeparator,
    kCmdDivide1, kCmdDivide4, kCmdDivide9, kCmdDivide16, kCmdDivide25, kCmdDivideCustom, kSeparator,
    kCmdListList, kCmdListDetails, kSeparator,
    kCmdNoDisplay,
    // Image-only buttons.
    kCmdOpenWithApp, kCmdRename, kCmdDelete, kCmdProperties, kCmdExportCsv, kCmdHelpContents,
    kCmdHelpUsage, kCmdAddFavorite, kCmdExplorer, kCmdMapDrive, kCmdHistoryClear, kCmdSortNameAsc,
    kCmdSortNameDesc, kCmdSortSizeAsc, kCmdSortSizeDesc, kCmdSortDateAsc, kCmdSortDateDesc,
    // The last button stays on the bar.
    kCmdOptions,
};

// Repeats the run in kButtons between kCmdNoDisplay and kCmdOptions, so a button added to or
// dropped from that run must change here too.
constexpr int kImageOnly[] = {
    kCmdOpenWithApp, kCmdRename, kCmdDelete, kCmdProperties, kCmdExportCsv, kCmdHelpContents,
    kCmdHelpUsage, kCmdAddFavorite, kCmdExplorer, kCmdMapDrive, kCmdHistoryClear, kCmdSortNameAsc,
    kCmdSortNameDesc, kCmdSortSizeAsc, kCmdSortSizeDesc, kCmdSortDateAsc, kCmdSortDateDesc,
};

// Separators count: three buttons, a gap, one button, a gap, three buttons and a gap fill 0 to 9,
// which puts kCmdKindBox at 10.
constexpr int kKindBoxIndex = 10;

template <size_t N>
bool Contains(const int (&ids)[N], int id)
{
    // Id 0 is refused before the search, so a separator never matches, even in a list that holds
    // some.
    return id != kSeparator && std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

std::span<const int> GetToolbarButtons()
{
    // The span views the static array without copying it, so it stays valid for the whole run.
    return kButtons;
}

bool IsImageOnlyButton(int id)
{
    return Contains(kImageOnly, id);
}

bool IsMenuButton(int id)
{
    return id == kCmdFavoriteMenu || id == kCmdHistoryMenu || id == kCmdSortMenu;
}

bool IsComboButton(int id)
{
    return id == kCmdKindBox || id == kCmdSetFrame;
}

int GetRightClickCommand(int buttonIndex)
{
    // Compares a position, not a command id; -1 or an index past the end simply gives 0.
    return buttonIndex == kKindBoxIndex ? kCmdKindDialog : 0;
}
