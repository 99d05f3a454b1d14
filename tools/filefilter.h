// Filter strings of the file dialogs ("text|pattern|text|pattern||") in the form Qt's file
// dialogs read: "text (patterns)" entries, the patterns separated by blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One entry per text and pattern pair. The pattern "*.*" becomes "*" (a Linux name needs no
// dot); a text that already shows its patterns in parentheses gets them replaced by the
// converted ones, any other text gets them appended.
std::vector<std::string> ConvertFilterString(std::string_view filter);
