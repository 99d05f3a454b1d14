// The menu resources: the main menu's items verbatim, keys after a tab included, and the popups
// of the file list, the drawing window, the folder tree, the searches and the file kind dialog.
#include "resources/menus.h"

#include <algorithm>
#include <iterator>

#include "resources/commandids.h"

namespace {

// Positions in kMenus, which submenu items refer to.
enum : int {
    kFileMenu,
    kToolMenu,
    kWindowMenu,
    kSortSubmenu,
    kDivideSubmenu,
    kListSubmenu,
    kFavoriteMenu,
    kHelpMenu,
    kDivisionPopup,
    kFilePopup,
    kNoSelectionPopup,
    kOldFilePopup,
    kFolderPopup,
    kFindResultPopup,
    kSortPopup,
    kFavoritePopup,
    kHistoryPopup,
    kKindGroupPopup,
};

constexpr int kMainMenuResource = 128;

constexpr tabMENUITEM Cmd(int id, const char* text)
{
    return {EMenuItem::Command, id, text, -1};
}

constexpr tabMENUITEM Sep()
{
    return {EMenuItem::Separator, 0, "", -1};
}

constexpr tabMENUITEM Sub(const char* text, int menu)
{
    return {EMenuItem::Submenu, 0, text, menu};
}

constexpr tabMENUITEM kFileItems[] = {
    Cmd(kCmdOpenWithApp, "アプリケーションで開く(&V)\tEnter"),
    Sep(),
    Cmd(kCmdRename, "名前の変更(&R)...\tCtrl+R"),
    Cmd(kCmdDelete, "削除(&D)\tDelete"),
    Cmd(kCmdProperties, "プロパティ(&O)...\tAlt+Enter"),
    Sep(),
    Cmd(kCmdPrint, "印刷(&P)...\tCtrl+P"),
    Cmd(kCmdPrintPreview, "印刷プレビュー(&I)"),
    Cmd(kCmdPrintSetup, "プリンタの設定(&U)..."),
    Sep(),
    Cmd(kCmdExportCsv, "CSV形式でエクスポート(&C)"),
    Sep(),
    Cmd(kCmdArchive, "書庫の作成/更新(&W)...\tCtrl+W"),
    Cmd(kCmdMail, "メール送信(&M)...\tCtrl+M"),
    Sep(),
    Cmd(kCmdExit, "終了(&X)"),
};

// "プリケーションを起動(&X)" lacks its leading "ア" in the main menu itself; kept as it is.
constexpr tabMENUITEM kToolItems[] = {
    Cmd(kCmdFindFile, "図面を検索(&F)...\tF3"),
    Sep(),
    Cmd(kCmdFindFolder, "フォルダを検索(&R)...\tF4"),
    Cmd(kCmdMakeFolder, "フォルダを作成(&K)..."),
    Sep(),
    Cmd(kCmdExplorer, "エクスプローラ(&H)"),
    Sep(),
    Cmd(kCmdStartApp, "プリケーションを起動(&X)"),
    Cmd(kCmdAppSettings, "アプリケーションの設定(&S)..."),
    Sep(),
    Cmd(kCmdPlugins, "プラグインの設定(&P)..."),
    Sep(),
    Cmd(kCmdMapDrive, "ネットワークドライブの割り当て(&M)..."),
    Cmd(kCmdUnmapDrive, "ネットワークドライブの切断(&D)..."),
};

constexpr const char* kSortTitle = "表示順序(&S)";
constexpr const char* kDivideTitle = "分割表示(&B)";
constexpr const char* kListTitle = "一覧表示(&L)";

constexpr tabMENUITEM kWindowItems[] = {
    Cmd(kCmdPrevPage, "前ページの表示(&F)\tF5"),
    Cmd(kCmdNextPage, "次ページの表示(&N)\tF6"),
    Sep(),
    Cmd(kCmdWindowUpdate, "ウィンドウの更新(&W)\tF8"),
    Sub(kSortTitle, kSortSubmenu),
    Sep(),
    Cmd(kCmdOptions, "オプション(&O)..."),
    Cmd(kCmdTextDisplay, "テキスト表示(&T)..."),
    Sep(),
    Sub(kDivideTitle, kDivideSubmenu),
    Sub(kListTitle, kListSubmenu),
    Cmd(kCmdNoDisplay, "表示しない(&X)"),
};

// Also the sort popup (189) and the sort part of the drawing window's menu.
constexpr tabMENUITEM kSortItems[] = {
    Cmd(kCmdSortNameAsc, "名前昇順(&N)"),
    Cmd(kCmdSortNameDesc, "名前降順(&M)"),
    Sep(),
    Cmd(kCmdSortSizeAsc, "サイズ昇順(&S)"),
    Cmd(kCmdSortSizeDesc, "サイズ降順(&T)"),
    Sep(),
    Cmd(kCmdSortDateAsc, "更新日時昇順(&D)"),
    Cmd(kCmdSortDateDesc, "更新日時降順(&E)"),
};

constexpr tabMENUITEM kDivideItems[] = {
    Cmd(kCmdDivide1, "1分割表示(&1)"),
    Cmd(kCmdDivide4, "4分割表示(&4)"),
    Cmd(kCmdDivide9, "9分割表示(&9)"),
    Cmd(kCmdDivide16, "16分割表示(&6)"),
    Cmd(kCmdDivide25, "25分割表示(&5)"),
    Cmd(kCmdDivideCustom, "任意分割表示(&6)"),
    Sep(),
    Cmd(kCmdDivideSettings, "分割数の設定(&S)..."),
};

constexpr tabMENUITEM kListItems[] = {
    Cmd(kCmdListList, "一覧(&L)"),
    Cmd(kCmdListDetails, "詳細(&D)"),
};

// The favorites are appended behind a separator when the menu opens.
constexpr tabMENUITEM kFavoriteItems[] = {
    Cmd(kCmdAddFavorite, "お気に入りに追加(&A)"),
    Cmd(kCmdOrganizeFavorites, "お気に入りの整理(&O)..."),
};

constexpr tabMENUITEM kHelpItems[] = {
    Cmd(kCmdHelpContents, "目次(&H)"),
    Cmd(kCmdHelpUsage, "ヘルプの利用方法(&M)"),
    Sep(),
    Cmd(kCmdMakerSite, "Tessaly サイト(&W)"),
    Sep(),
    Cmd(kCmdAbout, "バージョン情報(&A)..."),
};

// Popups whose items are named but not spelled out by their resource carry the commands' menu
// texts without keys; the start-application item has the spelling of the file list's own table.
// Their submenus are the main menu's own (division, sort).

// 161: the caption of a drawing cell: the divisions, then the sort orders.
constexpr tabMENUITEM kDivisionPopupItems[] = {
    Cmd(kCmdDivide1, "1分割表示(&1)"),
    Cmd(kCmdDivide4, "4分割表示(&4)"),
    Cmd(kCmdDivide9, "9分割表示(&9)"),
    Cmd(kCmdDivide16, "16分割表示(&6)"),
    Cmd(kCmdDivide25, "25分割表示(&5)"),
    Cmd(kCmdDivideCustom, "任意分割表示(&6)"),
    Sep(),
    Cmd(kCmdDivideSettings, "分割数の設定(&S)..."),
    Sep(),
    Sub(kSortTitle, kSortSubmenu),
};

// 163: the file list with rows selected ("メール送信(&&M)..." shows a literal "&" and has no
// access key, as the resource has it). The file list appends its send-to submenu.
constexpr tabMENUITEM kFilePopupItems[] = {
    Cmd(kCmdOpenWithApp, "アプリケーションで開く(&V)"),
    Cmd(kCmdStartApp, "アプリケーションを起動(&X)"),
    Sep(),
    Cmd(kCmdRename, "名前の変更(&R)..."),
    Cmd(kCmdDelete, "削除(&D)"),
    Cmd(kCmdCopyNames, "ファイル名をコピー(&C)"),
    Sep(),
    Cmd(kCmdPrint, "印刷(&P)..."),
    Sep(),
    Sub(kDivideTitle, kDivideSubmenu),
    Sep(),
    Cmd(kCmdArchive, "書庫の作成/更新(&W)..."),
    Cmd(kCmdMail, "メール送信(&&M)..."),
    Sep(),
    Cmd(kCmdProperties, "プロパティ(&O)..."),
};

// 183: the file list without a selection, and a drawing cell whose file is not selected.
constexpr tabMENUITEM kNoSelectionPopupItems[] = {
    Sub(kDivideTitle, kDivideSubmenu),
    Sep(),
    Cmd(kCmdListList, "一覧(&L)"),
    Cmd(kCmdListDetails, "詳細(&D)"),
};

// 134: the menu of a selected drawing cell: 163 without the division submenu.
constexpr tabMENUITEM kOldFilePopupItems[] = {
    Cmd(kCmdOpenWithApp, "アプリケーションで開く(&V)"),
    Cmd(kCmdStartApp, "アプリケーションを起動(&X)"),
    Sep(),
    Cmd(kCmdRename, "名前の変更(&R)..."),
    Cmd(kCmdDelete, "削除(&D)"),
    Cmd(kCmdCopyNames, "ファイル名をコピー(&C)"),
    Sep(),
    Cmd(kCmdPrint, "印刷(&P)..."),
    Sep(),
    Cmd(kCmdArchive, "書庫の作成/更新(&W)..."),
    Cmd(kCmdMail, "メール送信(&&M)..."),
    Sep(),
    Cmd(kCmdProperties, "プロパティ(&O)..."),
};

constexpr tabMENUITEM kFolderPopupItems[] = {
    Cmd(kCmdMyDocuments, "マイ ドキュメント(&M)"),
    Cmd(kCmdDesktop, "デスクトップ(&D)"),
    Cmd(kCmdUserFolder, "ユーザーフォルダ(&U)"),
    Cmd(kCmdFolderExplorer, "エクスプローラ(&E)"),
    Cmd(kCmdFolderProperties, "プロパティ(&O)..."),
};

constexpr tabMENUITEM kFindResultPopupItems[] = {
    Cmd(kIdFindResultOpen, "開く(&O)"),
    Cmd(kIdFindResultShow, "図面表示(&V)"),
};

// 193: the history entries are inserted above the separator when the menu opens.
constexpr tabMENUITEM kHistoryPopupItems[] = {
    Sep(),
    Cmd(kCmdHistoryClear, "履歴のクリア(&C)"),
};

constexpr tabMENUITEM kKindGroupPopupItems[] = {
    Cmd(kCmdFirstKindGroup + 0, "SXF(&S)"),
    Cmd(kCmdFirstKindGroup + 1, "AutoCAD(&A)"),
    Cmd(kCmdFirstKindGroup + 2, "JW_CAD(&J)"),
    Cmd(kCmdFirstKindGroup + 3, "JW_CAD図面(&W)"),
    Cmd(kCmdFirstKindGroup + 4, "JW_CAD図形(&Z)"),
    Cmd(kCmdFirstKindGroup + 5, "画像(&I)"),
    Cmd(kCmdFirstKindGroup + 6, "メタファイル(&M)"),
    Cmd(kCmdFirstKindGroup + 7, "Office(&O)"),
};

// A popup's own title is the resource's name where one is known, else blank: it is never shown.
constexpr tabMENU kMenus[] = {
    {kMainMenuResource, "ファイル(&F)", kFileItems},
    {kMainMenuResource, "ツール(&T)", kToolItems},
    {kMainMenuResource, "ウィンドウ(&W)", kWindowItems},
    {kMainMenuResource, kSortTitle, kSortItems},
    {kMainMenuResource, kDivideTitle, kDivideItems},
    {kMainMenuResource, kListTitle, kListItems},
    {kMainMenuResource, "お気に入り(&A)", kFavoriteItems},
    {kMainMenuResource, "ヘルプ(&H)", kHelpItems},
    {161, "", kDivisionPopupItems},
    {163, "", kFilePopupItems},
    {183, "", kNoSelectionPopupItems},
    {134, "", kOldFilePopupItems},
    {185, "Folder", kFolderPopupItems},
    {186, "", kFindResultPopupItems},
    {189, "", kSortItems},
    {192, "", kFavoriteItems},
    {193, "", kHistoryPopupItems},
    {195, "", kKindGroupPopupItems},
};

constexpr int kMainMenu[] = {kFileMenu, kToolMenu, kWindowMenu, kFavoriteMenu, kHelpMenu};

static_assert(std::size(kMenus) == kKindGroupPopup + 1, "a position of the enum is not its menu");

}  // namespace

std::span<const tabMENU> GetMenus()
{
    return kMenus;
}

std::span<const int> GetMainMenu()
{
    return kMainMenu;
}

const tabMENU* FindPopupMenu(int resource)
{
    const auto* menu = std::find_if(std::begin(kMenus), std::end(kMenus),
                                    [resource](const tabMENU& m) { return m.resource == resource; });
    return menu != std::end(kMenus) ? menu : nullptr;
}
