// The command text table: menu, status and tooltip texts verbatim, the accelerator keys and the
// icons of the toolbar images, ordered by command number.
#include "resources/commandtexts.h"

#include <algorithm>
#include <iterator>

#include "resources/commandids.h"

namespace {

// Rows: id, menu text, status text, tooltip, keys, icon, file-list keys, last id of a run.
// Internal commands (menu 136 names them; no menu shows them) keep empty texts.
// Icons stand where the toolbar lends an image to a command, plus the folder icons the menus draw
// for the shell folders (32805, 32806, 32881, 32809) and for favorite and history entries.
constexpr tabCOMMANDTEXT kCommandTexts[] = {
    {kCmdOpenWithApp, "アプリケーションで開く(&V)", "ファイルをアプリケーションで開く", "開く(Enter)", "",
     "document-open", "Return; Enter"},
    {kCmdProperties, "プロパティ(&O)...", "図面情報を表示", "プロパティ(Alt+Enter)", "Alt+Return; Alt+Enter",
     "document-properties"},
    {kCmdRename, "名前の変更(&R)...", "ファイル名を変更", "名前変更", "Ctrl+R; F2", ":/toolbar/rename.png"},
    {kCmdDelete, "削除(&D)", "ファイルをごみ箱に移動", "", "", "edit-delete", "Del"},
    // The status texts between the first and the last division follow the same pattern.
    {kCmdDivide1, "1分割表示(&1)", "図面を1分割で表示", "1分割表示", "", ":/toolbar/divide-1.png"},
    {kCmdDivide4, "4分割表示(&4)", "図面を4分割で表示", "4分割表示", "", ":/toolbar/divide-4.png"},
    {kCmdDivide9, "9分割表示(&9)", "図面を9分割で表示", "9分割表示", "", ":/toolbar/divide-9.png"},
    {kCmdDivide16, "16分割表示(&6)", "図面を16分割で表示", "16分割表示", "", ":/toolbar/divide-16.png"},
    {kCmdDivide25, "25分割表示(&5)", "図面を25分割で表示", "25分割表示", "", ":/toolbar/divide-25.png"},
    {kCmdDivideCustom, "任意分割表示(&6)", "図面を指定分割数で表示", "任意分割表示/設定", "",
     ":/toolbar/divide-custom.png"},
    {kCmdListList, "一覧(&L)", "ファイルを一覧表示", "一覧", "", ":/toolbar/list.png"},
    {kCmdListDetails, "詳細(&D)", "ファイルの情報を表示", "詳細", "", ":/toolbar/details.png"},
    {kCmdPrevPage, "前ページの表示(&F)", "前ページの図面を表示", "前ページ(F5)", "F5; Alt+Left", "go-previous"},
    {kCmdNextPage, "次ページの表示(&N)", "次ページの図面を表示", "次ページ(F6)", "F6; Alt+Right", "go-next"},
    {kCmdSetFrame, "", "ファイルを切り替え", "ファイル"},
    {kCmdKillFrame},
    {kCmdWindowUpdate, "ウィンドウの更新(&W)", "ウィンドウを最新に更新", "更新(F8)", "F8", "view-refresh"},
    {kCmdUpdateList},
    {.id = kCmdZoomUp, .cellKeys = "PgUp"},
    {.id = kCmdZoomDown, .cellKeys = "PgDown"},
    {.id = kCmdDown, .cellKeys = "Down"},
    {.id = kCmdUp, .cellKeys = "Up"},
    {.id = kCmdLeft, .cellKeys = "Left"},
    {.id = kCmdRight, .cellKeys = "Right"},
    {kCmdFindFolder, "フォルダを検索(&R)...", "ファイルのあるフォルダを検索", "フォルダ検索(F4)", "F4",
     "folder-saved-search"},
    {kCmdExpandFolder},
    {kCmdListStyle},
    {kCmdKindBox, "", "ファイル種類を切り替え", "ファイル種類/設定"},
    {kCmdMakerSite, "Tessaly サイト(&W)", "Tessalyのサイトを開く"},
    {kCmdMakeFolder, "フォルダを作成(&K)...", "現在のフォルダにサブフォルダを作成"},
    // "示しない" is the system's own wording.
    {kCmdNoDisplay, "表示しない(&X)", "図面や一覧表を示しない", "非表示", "", ":/toolbar/no-display.png"},
    {kCmdMyDocuments, "マイ ドキュメント(&M)", "マイ ドキュメントのフォルダに切り替え", "", "", "folder-documents"},
    {kCmdDesktop, "デスクトップ(&D)", "デスクトップのフォルダに切り替え", "", "", "user-desktop"},
    {kCmdArchive, "書庫の作成/更新(&W)...", "ファイルをZIP・LZH書庫に追加，または書庫を更新",
     "書庫作成･更新(Ctrl+W)", "Ctrl+W", "package-x-generic"},
    {kCmdFindFile, "図面を検索(&F)...", "図面ファイルを検索", "図面検索(F3)", "F3", "edit-find"},
    {kCmdFolderExplorer, "エクスプローラ(&E)", "フォルダをエクスプローラで開く", "", "", "system-file-manager"},
    {kCmdOptions, "オプション(&O)...", "表示のオプションを設定", "", "", "preferences-system"},
    {kCmdMapDrive, "ネットワークドライブの割り当て(&M)...", "ドライブをネットワーク資源に割り当て", "", "",
     "folder-remote"},
    {kCmdUnmapDrive, "ネットワークドライブの切断(&D)...", "ネットワークドライブの接続を解除"},
    {kCmdUpdateDrive},
    {kCmdExplorer, "エクスプローラ(&H)", "エクスプローラを起動", "", "", "system-file-manager"},
    // The main menu's "プリケーション" (without the leading "ア") is the system's own text.
    {kCmdStartApp, "プリケーションを起動(&X)", "ファイル名を渡してプリケーションを起動"},
    {kCmdAppSettings, "アプリケーションの設定(&S)...", "拡張子と起動するアプリケーションを設定"},
    {kCmdExportCsv, "CSV形式でエクスポート(&C)", "ファイル情報をCSV形式で保存", "", "", "x-office-spreadsheet"},
    {kCmdAddFavorite, "お気に入りに追加(&A)", "現在のフォルダをお気に入りに追加", "", "", "bookmark-new"},
    {kCmdOrganizeFavorites, "お気に入りの整理(&O)...", "お気に入りのフォルダを整理"},
    {kCmdFavoriteMenu, "", "お気に入りに追加・整理・フォルダを切り替え", "お気に入り", "", "user-bookmarks"},
    {kCmdFirstFavorite, "", "お気に入りフォルダに切り替え", "", "", "folder", "", kCmdFirstFavorite + 15},
    {kCmdHistoryMenu, "", "履歴からフォルダを切り替え", "履歴", "", "document-open-recent"},
    {kCmdFirstHistory, "", "履歴フォルダに切り替え", "", "", "folder", "", kCmdFirstHistory + 15},
    {kCmdHistoryClear, "履歴のクリア(&C)", "フォルダの履歴をクリア", "", "", "edit-clear"},
    {kCmdPlugins, "プラグインの設定(&P)...", "プラグインの場所を設定"},
    {.id = kCmdViewAll, .cellKeys = "Home"},
    {kCmdHelpUsage, "ヘルプの利用方法(&M)", "ヘルプの利用方法を表示", "", "", "help-faq"},
    {kCmdSortNameDesc, "名前降順(&M)", "ファイル名を降順表示", "", "", ":/toolbar/sort-name-desc.png"},
    {kCmdSortNameAsc, "名前昇順(&N)", "ファイル名を昇順表示", "", "", ":/toolbar/sort-name-asc.png"},
    {kCmdSortSizeDesc, "サイズ降順(&T)", "ファイルサイズを降順表示", "", "", ":/toolbar/sort-size-desc.png"},
    {kCmdSortSizeAsc, "サイズ昇順(&S)", "ファイルサイズを昇順表示", "", "", ":/toolbar/sort-size-asc.png"},
    {kCmdSortDateDesc, "更新日時降順(&E)", "ファイル更新日時を降順表示", "", "", ":/toolbar/sort-date-desc.png"},
    {kCmdSortDateAsc, "更新日時昇順(&D)", "ファイル更新日時を昇順表示", "", "", ":/toolbar/sort-date-asc.png"},
    {kCmdSortMenu, "", "表示順序の切り替え", "表示順序", "", ":/toolbar/sort.png"},
    // The kind groups of menu 195 have menu texts and no status texts.
    {kCmdFirstKindGroup + 0, "SXF(&S)"},
    {kCmdFirstKindGroup + 1, "AutoCAD(&A)"},
    {kCmdFirstKindGroup + 2, "JW_CAD(&J)"},
    {kCmdFirstKindGroup + 3, "JW_CAD図面(&W)"},
    {kCmdFirstKindGroup + 4, "JW_CAD図形(&Z)"},
    {kCmdFirstKindGroup + 5, "画像(&I)"},
    {kCmdFirstKindGroup + 6, "メタファイル(&M)"},
    {kCmdFirstKindGroup + 7, "Office(&O)"},
    // The folder menu's properties borrow the image of the file properties.
    {kCmdFolderProperties, "プロパティ(&O)...", "ドライブまたはフォルダ情報を表示", "", "", "document-properties"},
    {kCmdTextDisplay, "テキスト表示(&T)...", "図面ウィンドウと詳細にテキスト表示する拡張子を設定"},
    {kCmdRenameEx},
    {kCmdFolderColours},
    {kCmdListColours},
    {kCmdDivideSettings, "分割数の設定(&S)...", "任意分割表示数を設定"},
    {kCmdKindDialog},
    {kCmdUserFolder, "ユーザーフォルダ(&U)", "ユーザーのフォルダに切り替え", "", "", "user-home"},
    // Send-to entries take the icon of their target when the menu is filled.
    {kCmdFirstSendTo, "", "", "", "", "", "", kCmdLastSendTo},
    {kCmdPrintSetup, "プリンタの設定(&U)...", "プリンタ・印刷設定を変更"},
    {kCmdPrint, "印刷(&P)...", "作業中のファイルを印刷", "印刷(Ctrl+P)", "Ctrl+P", "document-print"},
    {kCmdPrintPreview, "印刷プレビュー(&I)", "ページ全体を表示", "プレビュー", "", "document-print-preview"},
    {kCmdMail, "メール送信(&M)...", "ファイルを電子メールで送信", "メール送信(Ctrl+M)", "Ctrl+M", "mail-send"},
    {kCmdCopyNames, "ファイル名をコピー(&C)", "選択されているファイル名をコピーしてクリップボードに保存", "", "Ctrl+C"},
    {kCmdSelectAll, "", "すべて選択", "", "Ctrl+A"},
    {kCmdAbout, "バージョン情報(&A)...", "プログラムの情報、バージョンそして著作権を表示"},
    {kCmdExit, "終了(&X)", "Zumira6を終了"},
    {kCmdHelpContents, "目次(&H)", "ヘルプの目次を表示", "", "", "help-contents"},
    {kCmdContextHelp, "", "現在のアプリまたはコマンドのヘルプを表示", "", "F1"},
};

int LastIdOf(const tabCOMMANDTEXT& row)
{
    return row.lastId != 0 ? row.lastId : row.id;
}

}  // namespace

std::span<const tabCOMMANDTEXT> GetCommandTexts()
{
    return kCommandTexts;
}

const tabCOMMANDTEXT* FindCommandText(int id)
{
    // The first row whose run ends at or after id; it holds id when its run starts at or before it.
    const auto* row = std::lower_bound(std::begin(kCommandTexts), std::end(kCommandTexts), id,
                                       [](const tabCOMMANDTEXT& r, int value) { return LastIdOf(r) < value; });
    return row != std::end(kCommandTexts) && row->id <= id ? row : nullptr;
}
