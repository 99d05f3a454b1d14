// The texts of the EXIF flash value (tag 0x9209) shown in the property dialog.
#pragma once

#include <string_view>

struct tabEXIFFLASH {
    int value;
    std::string_view text;
};

inline constexpr tabEXIFFLASH kExifFlashTexts[] = {
    {0, "非発光"},
    {1, "発光"},
    {5, "発光 ﾘﾀｰﾝ未検出"},
    {7, "発光 ﾘﾀｰﾝ検出"},
    {9, "強制発光"},
    {13, "強制発光 ﾘﾀｰﾝ未検出"},
    {15, "強制発光 ﾘﾀｰﾝ検出"},
    {16, "発光禁止"},
    {24, "非発光(自動)"},
    {25, "自動発光"},
    {29, "自動発光 ﾘﾀｰﾝ未検出"},
    {31, "自動発光 ﾘﾀｰﾝ検出"},
    {32, "なし"},
    {65, "発光 赤目軽減"},
    {69, "発光 赤目軽減 ﾘﾀｰﾝ未検出"},
    {71, "発光 赤目軽減 ﾘﾀｰﾝ検出"},
    {73, "強制発光 赤目軽減"},
    {77, "強制発光 赤目軽減 ﾘﾀｰﾝ未検出"},
    {79, "強制発光 赤目軽減 ﾘﾀｰﾝ検出"},
    {89, "自動発光 赤目軽減"},
    {93, "自動発光 赤目軽減 ﾘﾀｰﾝ未検出"},
    {95, "自動発光 赤目軽減 ﾘﾀｰﾝ検出"},
};

// Empty for a value that is not in the table.
constexpr std::string_view ExifFlashText(long value)
{
    for (const tabEXIFFLASH& row : kExifFlashTexts)
        if (row.value == value)
            return row.text;
    return {};
}
