// The texts of the status bar's selection and count panes, and the selection pane's icon state.
#pragma once

#include <string>

// "1 File", "2 Files" (string 178 with "s" for more than one); "" for n <= 0.
std::string FormatCountText(int n);
// "3 個のファイルを選択 1.4KB" (string 176 with the size text, "0.0KB" for 0 bytes); "" when
// count is 0 or less.
std::string FormatSelectionText(int count, double bytes);
// 0 with nothing selected, 1 with one file, 2 with more.
int SelectionIconState(int count);
