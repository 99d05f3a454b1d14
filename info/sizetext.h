// Byte counts as the list, the captions and the property rows write them.
#pragma once

#include <cstdint>
#include <string>

// "1.95MB", "150KB", "1.4KB", "512B": k = bytes / 1024; k >= 1000 "%.2fMB" of k / 1000 - 0.005;
// k >= 100 "%dKB"; k > 0.1 "%.1fKB" of k - 0.05; else "%.0fB" of the bytes.
std::string FormatSizeText(uint64_t bytes);
// A comma after every third digit from the right of the integer part; a fraction after "." is
// copied unchanged, spaces are not counted and no comma goes in front of a leading "-".
std::string GroupThousands(const std::string& number);
