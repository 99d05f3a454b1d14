// Byte counts as the list, the captions and the property rows write them.
#pragma once

#include <cstdint>
#include <string>

// "1.95MB", "150KB", "1.4KB", "100B": k = bytes / 1024; k >= 1000 megabytes of 1000 KB with two
// decimals; k >= 100 whole kilobytes; k > 0.1 kilobytes with one decimal; else the bytes. Every
// text is truncated, never rounded up (1023 bytes are "0.9KB", 1024 bytes "1.0KB").
std::string FormatSizeText(uint64_t bytes);
// A comma after every third digit from the right of the integer part; a fraction after "." is
// copied unchanged, spaces are not counted and no comma goes in front of a leading "-".
std::string GroupThousands(const std::string& number);
