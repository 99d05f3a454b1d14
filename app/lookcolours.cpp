// The look colour table.
#include "app/lookcolours.h"

namespace {

constexpr uint32_t kAltRow = 0xF6F6F6;
constexpr uint32_t kAltSortedRow = 0xE2E2E2;
// Blue is the high byte: 0xFFF6F1 is red F1, green F6, blue FF, a faint blue.
constexpr uint32_t kBlueAltRow = 0xFFF6F1;
constexpr uint32_t kBlueAltSortedRow = 0xEBE2DD;

// Office 2007 looks: fixed caption and tree colours, the style's text colour where the table
// says so.
tabLOOKCOLOURS GetOfficeColours(int look, uint32_t styleText)
{
    switch (look) {
    case 5:
        return {0xFFEFE3, 0xEBC3A4, styleText, 0, 0xFFEFE3, styleText, kBlueAltRow, kBlueAltSortedRow};
    case 6:
        return {0x606060, 0x282828, 0xFFFFFF, 0xFFFFFF, 0xD5D5D5, 0, kAltRow, kAltSortedRow};
    case 7:
        return {0xF7EEE9, 0xACA39C, styleText, 0, 0xF7EEE9, styleText, kAltRow, kAltSortedRow};
    // Look 8 lands here, as the caller passes only 5 to 8.
    default:
        return {0xECE2E1, 0xD3BDB5, styleText, 0, 0xECE2E1, styleText, kAltRow, kAltSortedRow};
    }
}

}  // namespace

tabLOOKCOLOURS GetLookColours(int look, const tagSYSTEMCOLOURS& system)
{
    // Must come before the choices below, so that -1 or 9 gets the colours of look 0.
    if (look < 0 || look >= kLookCount)
        look = 0;
    if (IsOfficeLook(look))
        return GetOfficeColours(look, system.styleText);
    // Only looks 3 and 4 reach this return, the Office looks having left above; looks 0 to 2 get
    // the fixed caption colours below.
    if (look >= 3)
        return {system.activeCaption, system.gradientActiveCaption, system.captionText,
                system.inactiveCaptionText, system.window, system.windowText, kAltRow, kAltSortedRow};
    return {0xF0F0F0, 0xFFEBD5, 0x544E43, 0, system.window, system.windowText, kAltRow, kAltSortedRow};
}

bool IsOfficeLook(int look)
{
    return look >= kFirstOfficeLook && look < kLookCount;
}

bool UsesGradientCaption(int look)
{
    // The upper bound makes an unknown look flat, in step with GetLookColours treating it as look
    // 0.
    return look > 2 && look < kLookCount;
}
