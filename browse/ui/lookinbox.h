// The look-in box of the find dialogs: the folder tree's roots as its entries, the text typed in
// it kept.
#pragma once

#include <string>
#include <vector>

class QComboBox;

void FillLookInBox(QComboBox& box, const std::vector<std::string>& roots);
