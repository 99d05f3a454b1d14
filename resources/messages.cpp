// The string table's rows, ordered by number.
#include "resources/messages.h"

#include <algorithm>
#include <iterator>

namespace {

// Answers a text number with its UTF-8 literal: GetMessageText runs a binary search over this
// constant table. The rows therefore have to stay in rising order of id, whatever topic a group
// comment gives them; a row out of place can be missed although it is there. Gaps in the numbering
// are allowed.
constexpr tabMESSAGE kMessages[] = {
    {100, "OLE の初期化に失敗しました。OLE ﾗｲﾌﾞﾗﾘが正しいﾊﾞｰｼﾞｮﾝのものか確認してください。"},
    {175, "000000 個のファイルを選択 00000000KB"},
    {176, "%d 個のファイルを選択 %s"},
    {177, "0000 Files"},
    {178, "%d File"},
    {179, "0000 / 0000"},
    {180, "%d / %d"},
    {181, "アプリケーションでファイルが開けませんでした。  "},
    // The find dialogs.
    {182, "探す場所を入力して下さい。"},
    {183, " %d 個のﾌｫﾙﾀﾞが見つかりました。"},
    {184, " ﾌｫﾙﾀﾞは見つかりません。"},
    // File operations and user commands.
    {185, " は読み取り専用ファイルですが，\n名前を変更しますか？"},
    {186, " は名称を変更できませんでした。"},
    // Printing.
    {187, "通常使うプリンタが設定されていません。"},
    {189, "フォルダﾞが作成できませんでした。"},
    {190, "拡張子を入力してください。"},
    {191, "既に定義済みの拡張子です。"},  // the text extension and user command dialogs
    {192, "アプリケーション名を入力してください。"},
    {193, "拡張子に対応するアプリケーションが設定されていません。"},
    {198, " %d 個のﾌｧｲﾙが見つかりました。"},
    {199, " ﾌｧｲﾙは見つかりません。"},
    {202, "Zumira6はWindows XP/Vista/7以降で動作します。"},
    // Printing.
    {203, "プリンタを切り替えられませんでした。"},
    // File operations, archives and user commands.
    {204, "ファイル名には次の文字は使えません。 \n         \\ / , ; : * ? \" < > |"},
    {205, "フォルダ名には次の文字は使えません。 \n         \\ / , ; : * ? \" < > |"},
    {209, "LZH書庫ファイル(*.lzh)|*.lzh|すべてのファイル|*.*||"},
    {210, "ZIP書庫ファイル(*.zip)|*.zip|すべてのファイル|*.*||"},
    {211, "ZIP書庫ファイル(*.zip)|*.zip|LZH書庫ファイル(*.lzh)|*.lzh|すべてのファイル|*.*||"},
    {213, "実行ファイル (*.exe;*.bat)|*.exe;*.bat|すべてのファイル|*.*||"},
};

}  // namespace

const char* GetMessageText(int id)
{
    // Finds the first row whose id is not below the wanted one; for 188 that is row 189.
    const auto* row = std::lower_bound(std::begin(kMessages), std::end(kMessages), id,
                                       [](const tabMESSAGE& m, int value) { return m.id < value; });
    // The end test comes first, since an id above 213 leaves no row to read.
    return row != std::end(kMessages) && row->id == id ? row->text : "";
}
