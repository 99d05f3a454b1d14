// The table of paper sizes for printing.
#include "display/printpaper.h"

#include <array>
#include <cmath>

#include "base/asciitext.h"

namespace {

// The lookups return the first matching row. Each row is portrait, width before height.
constexpr std::array<tabPRINTPAPER, 9> kPapers{{
    {"A4", 9, 210, 297},
    {"A3", 8, 297, 420},
    {"A5", 11, 148, 210},
    {"A2", 66, 420, 594},
    {"B4", 12, 257, 364},  // JIS B4, as Japanese offices use it
    {"B5", 13, 182, 257},  // JIS B5
    {"Letter", 1, 215.9, 279.4},
    {"Legal", 5, 215.9, 355.6},
    {"Tabloid", 3, 279.4, 431.8},
}};

// Half a millimetre absorbs sizes given in whole millimetres: 216 x 279 still matches Letter at
// 215.9 x 279.4.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 0.5;
}

}  // namespace

std::span<const tabPRINTPAPER> GetPrintPapers()
{
    // The table has static storage, so this span and the pointers returned by the finders stay
    // valid for the whole run.
    return kPapers;
}

const tabPRINTPAPER* FindPrintPaper(std::string_view name)
{
    for (const tabPRINTPAPER& paper : kPapers)
        if (ToLowerAscii(paper.name) == ToLowerAscii(std::string(name)))
            return &paper;
    return nullptr;
}

const tabPRINTPAPER* FindPrintPaperByCode(int code)
{
    for (const tabPRINTPAPER& paper : kPapers)
        if (paper.code == code)
            return &paper;
    return nullptr;
}

const tabPRINTPAPER* FindPrintPaperBySize(double width, double height)
{
    // 297 x 210 finds A4 through the second pair. The row returned stays portrait, so the caller
    // must work out the orientation from its own width and height.
    for (const tabPRINTPAPER& paper : kPapers)
        if ((Near(paper.width, width) && Near(paper.height, height)) ||
            (Near(paper.width, height) && Near(paper.height, width)))
            return &paper;
    return nullptr;
}
