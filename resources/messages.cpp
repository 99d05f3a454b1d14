// The string table's rows, ordered by number.
#include "resources/messages.h"

#include <algorithm>
#include <iterator>

namespace {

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
    {190, "拡張子を入力してください。"},
    {191, "既に定義済みの拡張子です。"},  // the text extension and user command dialogs
    {198, " %d 個のﾌｧｲﾙが見つかりました。"},
    {199, " ﾌｧｲﾙは見つかりません。"},
    {202, "Zumira6はWindows XP/Vista/7以降で動作します。"},
};

}  // namespace

const char* GetMessageText(int id)
{
    const auto* row = std::lower_bound(std::begin(kMessages), std::end(kMessages), id,
                                       [](const tabMESSAGE& m, int value) { return m.id < value; });
    return row != std::end(kMessages) && row->id == id ? row->text : "";
}
