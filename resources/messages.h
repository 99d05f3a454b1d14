// The string table: every message and status text the window shows, by its number, and the
// few unnumbered texts (dialog titles and labels) by name. Texts are UTF-8, verbatim.
#pragma once

// Supplies the window's texts in two ways: numbered ones, kept as tabMESSAGE rows and fetched
// through GetMessageText with a kMsg constant, and unnumbered ones used directly as kText
// constants. The kMsg values have to agree with the ids of the table in messages.cpp, because an
// id without a row yields "" and not an error. Several texts are formats: %d and %s take printf
// arguments in the order written, while %1 and %2 are Qt place markers. An "&" before a letter
// makes it the access key of a label, so such a text is unsuited to plain output.
struct tabMESSAGE {
    int id;
    // Points to a string literal that lasts as long as the program, so a caller must not free or
    // change it.
    const char* text;
};

// The text of string id; "" when the table has none.
const char* GetMessageText(int id);

// Message and format numbers the code names.
constexpr int kMsgOleFailed = 100;
// Leaves room for six digits of count and eight digits of size before "KB".
constexpr int kMsgSelectionPane = 175;   // width sample of the selection pane
// Takes an int, then the size as ready text: 3 and "120KB" give "3 個のファイルを選択 120KB".
constexpr int kMsgSelectionText = 176;   // "%d 個のファイルを選択 %s"
// Four digits, so the sample covers counts up to 9999.
constexpr int kMsgCountPane = 177;       // width sample of the count pane
constexpr int kMsgCountText = 178;       // "%d File"
constexpr int kMsgPagePane = 179;        // width sample of the page pane
// Takes two ints: 2 and 5 give "2 / 5".
constexpr int kMsgPageText = 180;        // "%d / %d"
constexpr int kMsgOpenFailed = 181;
// The find dialogs.
constexpr int kMsgNoLookIn = 182;
// Begins with a space, as do 184, 198 and 199; the space is part of the text.
constexpr int kMsgFoldersFound = 183;    // " %d 個のﾌｫﾙﾀﾞが見つかりました。"
// Has no %d: it replaces 183 when the count is zero, so it must not be given a number to format.
constexpr int kMsgNoFolderFound = 184;
constexpr int kMsgNoExtension = 190;
constexpr int kMsgExtensionDefined = 191;  // the text extension and user command dialogs
constexpr int kMsgFilesFound = 198;      // " %d 個のﾌｧｲﾙが見つかりました。"
// The counterpart of 198 for a count of zero, again without a %d.
constexpr int kMsgNoFileFound = 199;
constexpr int kMsgOsTooOld = 202;
// File operations, archives and user commands.
constexpr int kMsgRenameReadOnly = 185;   // the path goes before it
// Like 185 it starts with a space and has no %s, so the path is joined on in front: "a.dwg" gives
// "a.dwg は名称を変更できませんでした。".
constexpr int kMsgRenameFailed = 186;     // the path goes before it
constexpr int kMsgMakeFolderFailed = 189;
constexpr int kMsgNoProgram = 192;
// Reports that no program is set for an extension, whereas 192 asks for a program name that was
// left empty.
constexpr int kMsgNoUserCommand = 193;
// The text lists eleven refused characters, comma and semicolon among them, so it has to change
// together with the check that shows it.
constexpr int kMsgBadFileName = 204;
// Lists the same eleven characters as 204, worded for a folder; edit the two together.
constexpr int kMsgBadFolderName = 205;
// Holds two pairs of label and pattern. kTextCsvFilter is in Qt's own form with ";;", so the two
// kinds cannot be exchanged without conversion.
constexpr int kMsgLzhFilter = 209;        // "text|pattern|...||" filters of the save dialog
constexpr int kMsgZipFilter = 210;
// Three pairs with ZIP before LZH; code that goes by the position of the chosen filter depends on
// this order.
constexpr int kMsgArchiveFilter = 211;
// One label carries two patterns here: "*.exe;*.bat" is divided by a semicolon, while the bar
// separates label from pattern.
constexpr int kMsgProgramFilter = 213;
// Printing.
constexpr int kMsgNoDefaultPrinter = 187;
constexpr int kMsgPrinterNotSwitched = 203;

// Texts without a number.
inline constexpr const char* kTextIdle = "コマンドを選択、［F1］ヘルプ表示";
// With inline, each of these constants is one object for the whole program, however many sources
// include the header.
inline constexpr const char* kTextCounterTitle = "検索中...";
inline constexpr const char* kTextCounterCancel = "キャンセル";
inline constexpr const char* kTextLoadingTitle = "読込み...";
inline constexpr const char* kTextListingTitle = "ファイル検索...";
// Half-width katakana are characters of their own: a search of the sources for "ファイル" does not
// find "ﾌｧｲﾙ".
inline constexpr const char* kTextListingLabel = "ﾌｧｲﾙ数";
// The file list's column titles, left to right.
inline constexpr const char* kTextColumnName = "名前";
inline constexpr const char* kTextColumnSize = "サイズ";
inline constexpr const char* kTextColumnModified = "更新日時";
inline constexpr const char* kTextColumnAttributes = "属性";
inline constexpr const char* kTextColumnVersion = "Ver.";
inline constexpr const char* kTextColumnInfo1 = "情報1";
inline constexpr const char* kTextColumnInfo2 = "情報2";

// The find dialogs, the favorites dialog and the text index.
inline constexpr const char* kTextFindFolderTitle = "フォルダを検索";
inline constexpr const char* kTextFindFileTitle = "図面を検索";
// From here to kTextFindShow the access keys L, E, R, I, P, F, N, A, S, M, T, O and V all differ,
// so the texts can share a dialog; a further label needs another letter.
inline constexpr const char* kTextFindLookIn = "探す場所(&L):";
inline constexpr const char* kTextFindExtension = "拡張子(&E):";
inline constexpr const char* kTextFindBrowse = "参照(&R)...";
inline constexpr const char* kTextFindStart = "検索開始(&I)";
inline constexpr const char* kTextFindStop = "検索終了(&P)";
inline constexpr const char* kTextFindGoFolder = "ﾌｫﾙﾀﾞ(&F)";
inline constexpr const char* kTextFindNew = "新規検索(&N)";
inline constexpr const char* kTextFindNarrow = "絞込検索(&A)";
inline constexpr const char* kTextFindSubFolders = "ｻﾌﾞﾌｫﾙﾀﾞも検索する(&S)";
inline constexpr const char* kTextFindFileName = "ファイル名(&M):";
inline constexpr const char* kTextFindText = "文字(&T):";
inline constexpr const char* kTextFindDrawingTexts = "図面内の文字も検索する";
// This text and the next match the two items of the result menu 186, so a change of wording
// belongs in menus.cpp as well.
inline constexpr const char* kTextFindOpen = "開く(&O)";
inline constexpr const char* kTextFindShow = "図面表示(&V)";
// Starts with a space like the numbered search results 183, 184, 198 and 199, so it lines up with
// them when shown in the same place.
inline constexpr const char* kTextFindNarrowing = " 絞込検索中...";
inline constexpr const char* kTextFindIndexing = " 索引を更新中...";
inline constexpr const char* kTextFindAllDrawings = "*";
inline constexpr const char* kTextColumnLocation = "保存場所";
inline constexpr const char* kTextColumnItem = "項目";
inline constexpr const char* kTextColumnContent = "内容";
inline constexpr const char* kTextInfoMemo1 = "メモ1";
inline constexpr const char* kTextInfoMemo2 = "メモ2";
inline constexpr const char* kTextInfoMatch = "文字";
inline constexpr const char* kTextFavoritesTitle = "お気に入りの整理";
inline constexpr const char* kTextFavoritesFolders = "ﾌｫﾙﾀﾞ(&F):";
// R, U, D and S here and F in the label above are distinct access keys; the close button has none.
inline constexpr const char* kTextFavoritesRemove = "削除(&R)";
inline constexpr const char* kTextFavoritesUp = "上へ移動(&U)";
inline constexpr const char* kTextFavoritesDown = "下へ移動(&D)";
inline constexpr const char* kTextFavoritesSort = "名前順(&S)";
inline constexpr const char* kTextFavoritesClose = "閉じる";

// The print dialogs, the list print and the print jobs.
inline constexpr const char* kTextPrintTitle = "印刷";
inline constexpr const char* kTextPrintListTitle = "一覧印刷";
// The labels from here to kTextPrinterSetup use ten different access keys: D, A, G, S, F, B, C, T,
// Y and P.
inline constexpr const char* kTextPrintDate = "印刷日付をつける(&D)";
inline constexpr const char* kTextPrintRangeAll = "全ﾍﾟｰｼﾞ(&A)";
inline constexpr const char* kTextPrintRangeCurrent = "現在のﾍﾟｰｼﾞ(&G)";
inline constexpr const char* kTextPrintRangeSelected = "選択した図面(&S)";
inline constexpr const char* kTextPrintFileDate = "ﾌｧｲﾙ日付をつける(&F)";
inline constexpr const char* kTextPrintMono = "単色(&B)";
inline constexpr const char* kTextPrintColour = "ｶﾗｰ(&C)";
inline constexpr const char* kTextPrintPortrait = "縦(&T)";
inline constexpr const char* kTextPrintLandscape = "横(&Y)";
inline constexpr const char* kTextPrinterSetup = "ﾌﾟﾘﾝﾀの設定(&P)...";
inline constexpr const char* kTextPrinterGroup = "ﾌﾟﾘﾝﾀ";
inline constexpr const char* kTextPrintRangeGroup = "印刷範囲";
inline constexpr const char* kTextPrintOrientationGroup = "用紙の向き";
inline constexpr const char* kTextPrintColourGroup = "印刷色";
inline constexpr const char* kTextPrintToFile = "ファイルへ出力 (PDF)";
// This and the next two name the same choices as the kTextPrintRange labels but carry no "&",
// which would show up as a character outside a label or button.
inline constexpr const char* kTextPrintDocAll = "全ページ";
inline constexpr const char* kTextPrintDocCurrent = "現在のページ";
inline constexpr const char* kTextPrintDocSelected = "選択した図面";
// Has no counterpart among the range labels, since the list print has a title of its own.
inline constexpr const char* kTextPrintDocList = "ファイル一覧";
inline constexpr const char* kTextPrintingTitle = "印刷中...";
inline constexpr const char* kTextPrintingLabel = "ﾍﾟｰｼﾞ";
inline constexpr const char* kTextPrintFailed = "印刷できませんでした。";
inline constexpr const char* kTextPreviewTitle = "印刷プレビュー";
inline constexpr const char* kTextPreviewFirst = "最初のページ";
inline constexpr const char* kTextPreviewPrevious = "前のページ";
inline constexpr const char* kTextPreviewNext = "次のページ";
inline constexpr const char* kTextPreviewLast = "最後のページ";
inline constexpr const char* kTextPreviewFitPage = "ページ全体";
inline constexpr const char* kTextPreviewFitWidth = "ページ幅";
inline constexpr const char* kTextPreviewZoomIn = "拡大";
inline constexpr const char* kTextPreviewZoomOut = "縮小";
inline constexpr const char* kTextPreviewText = "テキスト";
inline constexpr const char* kTextPreviewPrint = "印刷(&P)...";
inline constexpr const char* kTextPreviewClose = "閉じる(&C)";
inline constexpr const char* kTextPreviewPreparing = "ページを準備しています...";
inline constexpr const char* kTextPreviewPainting = "描画しています...";
// Takes the page total through QString::arg: 12 pages give "/ 12 ページ".
inline constexpr const char* kTextPreviewPageOf = "/ %1 ページ";
// The list print labels down to kTextListDefaults use twelve different access keys: B, N, S, U, Z,
// V, C, K, M, G, F and A.
inline constexpr const char* kTextListSerial = "連番(&B)";
inline constexpr const char* kTextListName = "名前(&N):";
inline constexpr const char* kTextListSize = "ｻｲｽﾞ(&S)";
inline constexpr const char* kTextListModified = "更新日時(&U)";
inline constexpr const char* kTextListAttributes = "属性(&Z)";
inline constexpr const char* kTextListVersion = "ﾊﾞｰｼﾞｮﾝ(&V)";
inline constexpr const char* kTextListInfo1 = "情報1(&C)";
inline constexpr const char* kTextListInfo2 = "情報2(&K)";
inline constexpr const char* kTextListChars = "文字";
// The 19 is typed into the text, as is the 4 of the next one, so neither follows a column width
// set elsewhere.
inline constexpr const char* kTextListModifiedWidth = "19  文字";
inline constexpr const char* kTextListAttributesWidth = "4  文字";
inline constexpr const char* kTextListMincho = "明朝(&M)";
inline constexpr const char* kTextListGothic = "ｺﾞｼｯｸ(&G)";
inline constexpr const char* kTextListFontGroup = "ﾌｫﾝﾄ";
inline constexpr const char* kTextListFontSize = "ｻｲｽﾞ";
inline constexpr const char* kTextListSubFolders = "ｻﾌﾞﾌｫﾙﾀﾞも印刷する(&F)";
inline constexpr const char* kTextListDefaults = "すべてを標準(&A)";

// The network share dialogs (Linux: shares are mounted through the desktop's gio).
inline constexpr const char* kTextConnectTitle = "ネットワークドライブの割り当て";
inline constexpr const char* kTextDisconnectTitle = "ネットワークドライブの切断";
inline constexpr const char* kTextShareAddress = "フォルダ(&F):";
// Shows the expected form, scheme first; the examples are for display and are not meant as a
// default value.
inline constexpr const char* kTextShareExample = "例: smb://server/share, sftp://host/path, nfs://host/export";
inline constexpr const char* kTextShareUser = "ユーザー名(&U):";
inline constexpr const char* kTextShareDomain = "ドメイン(&D):";
inline constexpr const char* kTextSharePassword = "パスワード(&P):";
// Access key R differs from the F, U, D and P of the connect labels.
inline constexpr const char* kTextShareVolume = "切断するドライブ(&R):";
inline constexpr const char* kTextShareBadAddress = "ネットワークフォルダのアドレスを入力してください。";
// Covers both connecting and disconnecting, so the text alone does not tell which of the two
// failed.
inline constexpr const char* kTextShareFailed = "ネットワークドライブを接続または切断できませんでした。";

// The folder pane: its caption, the group of network volumes, and the questions of a drop.
inline constexpr const char* kTextFolderCaption = "フォルダ";
inline constexpr const char* kTextNetworkNode = "ネットワーク";
inline constexpr const char* kTextOverwriteTitle = "ファイルの上書きの確認";
// The %s is the name of the existing file and the line break sets the question apart;
// kTextNameExists says the same without asking.
inline constexpr const char* kTextOverwriteQuestion = "%s は既に存在します。\n上書きしますか?";
// Names both moving and copying, so one title serves either kind of drop.
inline constexpr const char* kTextDropFailedTitle = "ファイルの移動またはコピー";

// Help and the About dialog.
inline constexpr const char* kTextAboutTitle = "バージョン情報";
// Takes the version as text, not as a number: "1.2" gives "バージョン 1.2".
inline constexpr const char* kTextAboutVersion = "バージョン %s";
inline constexpr const char* kTextAboutCommit = "コミット %s";
// The year is part of the literal and does not follow the build date.
inline constexpr const char* kTextLegalNotice = "Copyright © 2026 Zumira6 の開発者";
// The two literals below are joined into one string with no line break between them; any wrapping
// is left to the widget that shows it. They state the GPL, version 3 or later, and the absence of
// a warranty.
inline constexpr const char* kTextLicence =
    "このプログラムはフリーソフトウェアです。GNU 一般公衆利用許諾書 (GPL) バージョン 3、"
    "またはそれ以降のバージョンの条件のもとで再頒布・改変できます。このプログラムは無保証です。";
inline constexpr const char* kTextLicenceLink = "ライセンスと同梱物の表示";
inline constexpr const char* kTextHelpNotFound = "マニュアルが見つかりません。インストールを確認してください。";

// The plug-in dialog: the plug-in folder, the DWG and DWF ways, the loaded plug-ins.
inline constexpr const char* kTextPluginTitle = "プラグインの設定";
inline constexpr const char* kTextPluginDwgView = "DWG表示(V):";
// Three entries without access keys; code that indexes the array depends on their order.
inline constexpr const char* kTextPluginDwgViews[] = {"DWG画像", "画像かCADImage.DLL", "CADImage.DLL"};
inline constexpr const char* kTextPluginDwgGroup = "1分割でのDWG表示";
// The access key is the position plus one: entry 0 has 1 and entry 4 has 5.
inline constexpr const char* kTextPluginDwgChoices[] = {"DWG画像を表示する(&1)", "CADImage.DLL(&2)",
                                                       "eDrawings Viewer(&3)", "DWG TrueView(&4)",
                                                       "Volo View Express(&5)"};
inline constexpr const char* kTextPluginDwfGroup = "1分割でのDWF表示";
// Uses the letters A to C where the DWG choices use digits, so both groups can be in one dialog
// without a clash.
inline constexpr const char* kTextPluginDwfChoices[] = {"DWFを表示しない(&A)", "DWF Viewer(&B)",
                                                       "Volo View Express(&C)"};
inline constexpr const char* kTextPluginFolder = "Susieﾌﾟﾗｸﾞｲﾝの場所(&L):";
inline constexpr const char* kTextPluginBrowse = "...";
inline constexpr const char* kTextPluginList = "ﾌﾟﾗｸﾞｲﾝ一覧:";
inline constexpr const char* kTextPluginChooseFolder = "フォルダを選択してください";
// Worded as a question, so it needs a way to answer no and not just an OK button.
inline constexpr const char* kTextPluginNone = "プラグインがありませんが，よろしいですか？";
inline constexpr const char* kTextPluginOk = "OK";
inline constexpr const char* kTextPluginCancel = "キャンセル";
inline constexpr const char* kTextPluginHelp = "ヘルプ(&H)";

// The option sheet, the text extension and division dialogs, the property, CSV and file kind dialogs.
inline constexpr const char* kTextOptionsTitle = "オプション";
inline constexpr const char* kTextOptionPage = "オプション";
inline constexpr const char* kTextViewPage = "表示";
inline constexpr const char* kTextPanPage = "パン";
// The same text as kTextPluginOk under a second name; changing one leaves the other as it is.
inline constexpr const char* kTextOk = "OK";
inline constexpr const char* kTextCancel = "キャンセル";
inline constexpr const char* kTextGroupFileKind = "ﾌｧｲﾙ種類";
inline constexpr const char* kTextAutoType = "ﾌｫﾙﾀﾞ名からﾌｧｲﾙ種類を切替える(&F)";
inline constexpr const char* kTextGroupAttributes = "属性";
inline constexpr const char* kTextViewHide = "隠しﾌｧｲﾙも表示する(&K)";
inline constexpr const char* kTextGroupAttrOrder = "表示順序の属性表示";
// This and the next are alternatives, the attributes before or after the file name, so just one
// can hold at a time.
inline constexpr const char* kTextAttrBefore = "ﾌｧｲﾙ名の前(&M)";
inline constexpr const char* kTextAttrAfter = "ﾌｧｲﾙ名の後(&U)";
inline constexpr const char* kTextGroupTitleBar = "ﾀｲﾄﾙﾊﾞｰ";
inline constexpr const char* kTextMemo = "ﾌｧｲﾙ情報を表示(&T):";
// The entries widen step by step: 0 shows nothing, 2 covers 4 divisions or fewer, 4 covers 16 or
// fewer, 5 shows the information in every case. Inserting an entry would shift the position of
// those after it.
inline constexpr const char* kTextMemoChoices[] = {"表示しない",     "1分割表示",      "4分割表示以下",
                                                   "9分割表示以下", "16分割表示以下", "常に表示する"};
inline constexpr const char* kTextGroupBackground = "背景色";
inline constexpr const char* kTextBlack = "黒(&B)";
inline constexpr const char* kTextWhite = "白(&W)";
inline constexpr const char* kTextGroupArea = "表示範囲";
inline constexpr const char* kTextAreaPaper = "用紙範囲で表示(&P)";
inline constexpr const char* kTextAreaContent = "図形範囲で表示(&Z)";
inline constexpr const char* kTextGroupLayers = "ﾚｲﾔ表示";
// An alternative to kTextLayersAll, which shows the hidden layers too.
inline constexpr const char* kTextLayersVisible = "表示ﾚｲﾔのみ表示(&V)";
inline constexpr const char* kTextLayersAll = "全ﾚｲﾔを表示(&A)";
inline constexpr const char* kTextGroupLook = "外観";
// Six entries whose access keys 1 to 6 are the position plus one; a reordering has to renumber the
// keys.
inline constexpr const char* kTextLookFamilies[] = {"Windows 2000(&1)", "Office XP(&2)", "Windows XP(&3)",
                                                    "Office 2003(&4)",  "VS 2005(&5)",   "Office 2007(&6)"};
inline constexpr const char* kTextColourStyle = "配色(&C):";
// English names without access keys, since they are the entries of the choice labelled by
// kTextColourStyle.
inline constexpr const char* kTextColourStyles[] = {"Blue", "Black", "Silver", "Aqua"};
// Its access key B is also that of kTextBlack. Qt treats a key shared by two visible widgets as
// ambiguous, so keep them on separate pages.
inline constexpr const char* kTextLargeIcon = "ﾂｰﾙﾊﾞｰを大きなﾎﾞﾀﾝにする(&B)";
inline constexpr const char* kTextGroupPanFunction = "機能";
// Reuses M from kTextAttrBefore, and the next one P from kTextAreaPaper, which works as long as
// they are on different pages.
inline constexpr const char* kTextPanLikeMouse = "水平ﾄﾞﾗｯｸﾞをﾏｳｽと同じ機能にする(&M)";
inline constexpr const char* kTextPanBoth = "ﾄﾞﾗｯｸﾞを画面移動の機能にする(&P)";
inline constexpr const char* kTextTextExtTitle = "テキスト表示";
inline constexpr const char* kTextTextExtList = "ﾃｷｽﾄ表示する拡張子(&L):";
inline constexpr const char* kTextAdd = "追加(&A)";
inline constexpr const char* kTextDeleteItem = "削除(&D)";
inline constexpr const char* kTextDivideTitle = "分割数の設定";
inline constexpr const char* kTextDivideColumns = "横(&X):";
inline constexpr const char* kTextDivideRows = "縦(&Y):";
// The main menu has its own commands for 1, 4, 9, 16 and 25 divisions; this asks for a number
// other than the standard ones.
inline constexpr const char* kTextDivideStandard = "標準の分割数以外を入力して下さい。";
// The limits 1 and 8 are written into the text, so the check of the columns and rows has to change
// with it.
inline constexpr const char* kTextDivideRange = "1 から 8 までの整数を入力してください。";
inline constexpr const char* kTextPropertiesTitle = "プロパティ";
inline constexpr const char* kTextPropertyItem = "項目";
inline constexpr const char* kTextPropertyContent = "内容";
inline constexpr const char* kTextCsvTitle = "CSV形式でエクスポート";
inline constexpr const char* kTextCsvTitleLine = "1行目にﾀｲﾄﾙを出力する(&T)";
inline constexpr const char* kTextCsvYear4 = "西暦を 4桁で出力する(&Y)";
inline constexpr const char* kTextCsvSub = "ｻﾌﾞﾌｫﾙﾀﾞ(&S)";
// Position 0 leaves subfolders out, 1 includes them and 2 writes output for each subfolder
// separately; code that indexes the array relies on this order.
inline constexpr const char* kTextCsvSubModes[] = {"ｻﾌﾞﾌｫﾙﾀﾞは出力しない", "ｻﾌﾞﾌｫﾙﾀﾞも出力する",
                                                   "ｻﾌﾞﾌｫﾙﾀﾞごとに出力する"};
inline constexpr const char* kTextCsvName = "ﾌｧｲﾙ名(&F):";
inline constexpr const char* kTextCsvAvailable = "項目(&L):";
inline constexpr const char* kTextCsvChosen = "出力する項目(&O):";
// Refuses a name that contains a folder, so the field takes a bare file name.
inline constexpr const char* kTextCsvBadName = "ﾌｧｲﾙ名にﾌｫﾙﾀﾞを含めることはできません。";
inline constexpr const char* kTextCsvNoColumns = "出力する項目を選んでください。";
// Qt's filter form: ";;" separates the entries and each pattern stands in brackets, which is why
// this is no "|" list like 209 to 213.
inline constexpr const char* kTextCsvFilter = "CSVファイル (*.csv);;すべてのファイル (*)";
inline constexpr const char* kTextCsvFailed = "CSVファイルを保存できませんでした。";
inline constexpr const char* kTextKindTitle = "ファイル種類";
inline constexpr const char* kTextKindList = "一覧(&L):";
inline constexpr const char* kTextKindCustom = "任意(&O)";
inline constexpr const char* kTextKindSelectAll = "全て選択(&A)";
inline constexpr const char* kTextKindDeselectAll = "全て解除(&R)";
inline constexpr const char* kTextKindPattern = "ﾊﾟﾀｰﾝ(&P)";

// File operations, archives, mail, send-to and user commands: the dialogs, and the messages of
// what the desktop does differently (the trash, the archiver and mail programs).
inline constexpr const char* kTextYes = "はい(&Y)";
inline constexpr const char* kTextFileDialogLookIn = "場所:";  // Qt gives these two labels no field for an access key
inline constexpr const char* kTextFileDialogName = "ファイル名(&N):";
inline constexpr const char* kTextFileDialogType = "ファイルの種類:";
inline constexpr const char* kTextFileDialogSave = "保存(&S)";
inline constexpr const char* kTextFileDialogOpen = "開く(&O)";
inline constexpr const char* kTextNo = "いいえ(&N)";
inline constexpr const char* kTextRenameTitle = "名前の変更";
inline constexpr const char* kTextRenameLabel = "ﾌｧｲﾙ名(&N):";
inline constexpr const char* kTextMakeFolderTitle = "フォルダを作成";
inline constexpr const char* kTextMakeFolderLabel = "ﾌｫﾙﾀﾞ名(&N):";
// States that the name is taken and offers no overwriting, unlike kTextOverwriteQuestion.
inline constexpr const char* kTextNameExists = "%s は既に存在します。";
inline constexpr const char* kTextFileVanished = "%s が見つかりません。";
inline constexpr const char* kTextDeleteTitle = "ファイルの削除";
// Takes the number of items as an int: 3 gives "3 個の項目をごみ箱に移動しますか?".
inline constexpr const char* kTextTrashQuestion = "%d 個の項目をごみ箱に移動しますか?";
// The permanent form of the question: its second line warns that the deletion cannot be undone, so
// the two must not be swapped.
inline constexpr const char* kTextDeleteQuestion = "%d 個の項目を完全に削除しますか?\n元に戻すことはできません。";
// The %s comes last, after an empty line, so that it can hold a list of several lines. The items
// concerned can be fewer than those first chosen.
inline constexpr const char* kTextNoTrashQuestion = "次の項目はごみ箱に移動できません。\n完全に削除しますか?\n\n%s";
// Also ends with the list of items, which lets one message report several failures.
inline constexpr const char* kTextDeleteFailed = "次の項目を削除できませんでした。\n\n%s";
inline constexpr const char* kTextArchiveTitle = "書庫の作成/更新";
// The %s is the name of the command that makes the archive, not the archive's path.
inline constexpr const char* kTextArchiverMissing = "書庫を作るコマンド %s が見つかりません。";
// The %s after the empty line leaves room for details of the failure.
inline constexpr const char* kTextArchiveFailed = "書庫を作成または更新できませんでした。\n\n%s";
inline constexpr const char* kTextMailMissing = "メール プログラムが設定されていません。";
// Title of the submenu that the file list appends to popup 163. N is free there: the items of that
// popup use V, X, R, D, C, P, B, W and O.
inline constexpr const char* kTextSendToMenu = "送る(&N)";
inline constexpr const char* kTextSendToBroken = "送り先 %s が見つかりません。";
// Says that a program did not start, whereas kTextSendToBroken says that a destination was not
// found.
inline constexpr const char* kTextStartFailed = "%s を起動できませんでした。";
inline constexpr const char* kTextCommandListTitle = "アプリケーションの設定";
inline constexpr const char* kTextColumnExtension = "拡張子";
inline constexpr const char* kTextColumnApplication = "アプリケーション";
inline constexpr const char* kTextCommandAdd = "追加(&A)...";
inline constexpr const char* kTextCommandDelete = "削除(D)";
inline constexpr const char* kTextCommandEdit = "編集(&E)...";
inline constexpr const char* kTextCommandClose = "閉じる";
inline constexpr const char* kTextCommandAddTitle = "アプリケーションの追加";
inline constexpr const char* kTextCommandEditTitle = "アプリケーションの編集";
// X, N and L are the access keys of this label, the program name and the long name box; the browse
// button has none.
inline constexpr const char* kTextCommandExtension = "拡張子(&X):";
inline constexpr const char* kTextCommandProgram = "名前(&N):";
inline constexpr const char* kTextCommandBrowse = "...";
inline constexpr const char* kTextCommandLongNames = "ﾛﾝｸﾞ ﾌｧｲﾙ名で渡す(&L)";
// The name goes in front: "work" gives "work のプロパティ".
inline constexpr const char* kTextFolderPropertiesTitle = "%s のプロパティ";
inline constexpr const char* kTextFolderLocation = "場所:";
inline constexpr const char* kTextFolderVolume = "ボリューム:";
inline constexpr const char* kTextFolderFree = "空き領域:";
inline constexpr const char* kTextFolderContents = "内容:";
inline constexpr const char* kTextFolderSize = "サイズ:";
// Holds the place of a result until the count has ended.
inline constexpr const char* kTextFolderCounting = "計算中...";
// %1 is the files and %2 the folders: 3 and 2 give "3 個のファイル、2 個のフォルダ".
inline constexpr const char* kTextFolderCounts = "%1 個のファイル、%2 個のフォルダ";
// Brings its own full-width brackets, so it can follow the counts without a separating space.
inline constexpr const char* kTextFolderUnreadable = "（読めないフォルダ %1 個）";
// %1 is a size that is already formatted and %2 the same size in bytes. Passing both to one arg()
// call keeps the first from being searched for markers.
inline constexpr const char* kTextFolderBytes = "%1 (%2 バイト)";
// Nothing in the text tells the two values apart, so the order of the arguments matters: the free
// space first, then the total.
inline constexpr const char* kTextFolderFreeOf = "%1 / %2";
