/*
 * Checks how ConvertFilterString turns bar-separated pairs of text and pattern into Qt name
 * filters.
 */
#include <gtest/gtest.h>

#include "tools/filefilter.h"

using FEntries = std::vector<std::string>;

TEST(FileFilter, ConvertsToQtsForm)
{
    // A pattern already in the text isn't added twice, semicolons become blanks, and *.* becomes
    // *.
    struct {
        const char* filter;
        FEntries entries;
    } const cases[] = {
        {"LZH書庫ファイル(*.lzh)|*.lzh|すべてのファイル|*.*||", {"LZH書庫ファイル(*.lzh)", "すべてのファイル (*)"}},
        {"実行ファイル (*.exe;*.bat)|*.exe;*.bat|すべてのファイル|*.*||", {"実行ファイル (*.exe *.bat)", "すべてのファイル (*)"}},
        {"a|*.a", {"a (*.a)"}},
        {"", {}},
        {"odd|", {}},  // a text without its pattern
        {"lonely", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertFilterString(c.filter), c.entries) << c.filter;
}
