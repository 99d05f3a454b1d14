// The string table: every message and status text the window shows, by its number, and the
// few unnumbered texts (dialog titles and labels) by name. Texts are UTF-8, verbatim.
#pragma once

struct tabMESSAGE {
    int id;
    const char* text;
};

// The text of string id; "" when the table has none.
const char* GetMessageText(int id);

// Message and format numbers the code names.
constexpr int kMsgOleFailed = 100;
constexpr int kMsgSelectionPane = 175;   // width sample of the selection pane
constexpr int kMsgSelectionText = 176;   // "%d 個のファイルを選択 %s"
constexpr int kMsgCountPane = 177;       // width sample of the count pane
constexpr int kMsgCountText = 178;       // "%d File"
constexpr int kMsgPagePane = 179;        // width sample of the page pane
constexpr int kMsgPageText = 180;        // "%d / %d"
constexpr int kMsgOpenFailed = 181;
constexpr int kMsgOsTooOld = 202;

// Texts without a number.
inline constexpr const char* kTextIdle = "コマンドを選択、［F1］ヘルプ表示";
inline constexpr const char* kTextCounterTitle = "検索中...";
inline constexpr const char* kTextCounterCancel = "キャンセル";
inline constexpr const char* kTextLoadingTitle = "読込み...";
inline constexpr const char* kTextListingTitle = "ファイル検索...";
inline constexpr const char* kTextListingLabel = "ﾌｧｲﾙ数";
// The file list's column titles, left to right.
inline constexpr const char* kTextColumnName = "名前";
inline constexpr const char* kTextColumnSize = "サイズ";
inline constexpr const char* kTextColumnModified = "更新日時";
inline constexpr const char* kTextColumnAttributes = "属性";
inline constexpr const char* kTextColumnVersion = "Ver.";
inline constexpr const char* kTextColumnInfo1 = "情報1";
inline constexpr const char* kTextColumnInfo2 = "情報2";

// The network share dialogs (Linux: shares are mounted through the desktop's gio).
inline constexpr const char* kTextConnectTitle = "ネットワークドライブの割り当て";
inline constexpr const char* kTextDisconnectTitle = "ネットワークドライブの切断";
inline constexpr const char* kTextShareAddress = "フォルダ(&F):";
inline constexpr const char* kTextShareExample = "例: smb://server/share, sftp://host/path, nfs://host/export";
inline constexpr const char* kTextShareUser = "ユーザー名(&U):";
inline constexpr const char* kTextShareDomain = "ドメイン(&D):";
inline constexpr const char* kTextSharePassword = "パスワード(&P):";
inline constexpr const char* kTextShareVolume = "切断するドライブ(&R):";
inline constexpr const char* kTextShareBadAddress = "ネットワークフォルダのアドレスを入力してください。";
inline constexpr const char* kTextShareFailed = "ネットワークドライブを接続または切断できませんでした。";

// The folder pane: its caption, the group of network volumes, and the questions of a drop.
inline constexpr const char* kTextFolderCaption = "フォルダ";
inline constexpr const char* kTextNetworkNode = "ネットワーク";
inline constexpr const char* kTextOverwriteTitle = "ファイルの上書きの確認";
inline constexpr const char* kTextOverwriteQuestion = "%s は既に存在します。\n上書きしますか?";
inline constexpr const char* kTextDropFailedTitle = "ファイルの移動またはコピー";
