// The file list as a plain-text table for printing: one line per file with the chosen columns
// in fixed widths counted in display columns (a full-width character counts two), cut on a
// character, never through one.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/viewersettings.h"

// The texts of one row of the file list, UTF-8: name, size, modified, attributes, version,
// information 1 and information 2.
struct tagLISTROW {
    std::array<std::string, 7> columns;
};

// Display columns of a UTF-8 text.
int GetDisplayWidth(std::string_view text);
// The longest start of text that takes at most width display columns.
std::string_view CutToDisplayWidth(std::string_view text, int width);
// text cut to width and padded with blanks at the right (left) to exactly width columns; a
// full-width character that would cross the width is left out and a blank takes its place.
std::string PadRight(std::string_view text, int width, bool cut);
std::string PadLeft(std::string_view text, int width);

// The line of row number index (from 0), ending in "\n": serial right-aligned, name padded but
// never cut, size right-aligned in its width + 1, modified as it is, attributes in 4, version
// and information 1 padded and cut, information 2 cut only, each but the last followed by a blank.
std::string FormatListLine(const tagLISTROW& row, int index,
                           const std::array<tagPRINTLISTITEM, kPrintListItemCount>& items);
// Every row's line in order; empty for no rows.
std::string FillListText(const std::vector<tagLISTROW>& rows,
                         const std::array<tagPRINTLISTITEM, kPrintListItemCount>& items);
