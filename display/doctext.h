// The first lines of a text file as a cell shows them, in UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CFileA;

// A longer line is cut to this many bytes (less the bytes of a character it would split).
constexpr size_t kMaxTextLineBytes = 4096;
// A cell shows one line per this many pixels of its height, and one more.
constexpr int kTextLinePixels = 14;

// The non-empty lines from the file's start, at most maxLines + 1, each ended by "\n" with tabs
// as spaces, in UTF-8: UTF-8 and UTF-16 by their byte-order marks; otherwise valid UTF-8 lines as
// they are and the others in code page 932, EUC-JP or JIS as the lines tell.
std::string ReadTextLines(CFileA& file, int maxLines);
// The same over bytes in memory.
std::string CollectTextLines(std::string_view bytes, int maxLines);
