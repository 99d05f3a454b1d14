// Paper code table.
#include "paper.h"

namespace {

// Resolves paper codes by a linear search through one fixed table, which both public functions
// share. One reports whether a row was found, the other turns the row into a rectangle at the
// origin.
constexpr tabPAPER tabPapers[] = {
    {0, 1189, 841},  {1, 841, 594},   {2, 594, 420},   {3, 420, 297},     {4, 297, 210},
    {5, 841, 1189},  {6, 594, 841},   {7, 420, 594},   {8, 297, 420},     {9, 210, 297},
    {10, 364, 257},  {11, 257, 364},  {12, 257, 182},  {13, 182, 257},    {20, 1682, 1188},
    {21, 2378, 1682}, {22, 3364, 2376}, {23, 4756, 3364},
    {24, 10000, 10000.0 * 841 / 1189}, {25, 50000, 50000.0 * 841 / 1189},
    {26, 100000, 100000.0 * 841 / 1189}, {27, 148, 100}, {28, 100, 148},
};

const tabPAPER* FindPaper(int code)
{
    for (const tabPAPER& p : tabPapers)
        if (p.code == code)
            return &p;
    return nullptr;
}

}  // namespace

bool IsKnownPaperCode(int code)
{
    return FindPaper(code) != nullptr;
}

tagDRECT PaperRect(int code)
{
    const tabPAPER* p = FindPaper(code);
    // The A4 landscape row must stay in the table, because the pointer is dereferenced straight
    // after this second search.
    if (!p)
        p = FindPaper(kPaperA4Landscape);
    return {0, 0, p->width, p->height};
}
