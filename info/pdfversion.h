// The version of a PDF file from its first line.
#pragma once

#include <string>

// "1.4" for a file starting "%PDF-1.4"; the rest of the first line, cut before the next "%".
// Empty when the file is not PDF.
std::string ReadPdfVersion(const std::string& path);
