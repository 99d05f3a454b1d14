// Table codes as both SXF forms assign them while the file is read: predefined colours and line
// types by name, widths by value, everything else in file order, with the declarations a
// drawing may not make refused (they take no code, so later entries move up).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/loadnotes.h"
#include "readers/sxf/sxfrecords.h"

constexpr int kSxfMaxLayers = 256;
constexpr int kSxfFirstUserColour = 17;
constexpr int kSxfMaxColourCode = 256;
constexpr int kSxfFirstUserFont = 17;
constexpr int kSxfMaxFontCode = 32;
constexpr int kSxfFirstUserWidth = 11;
constexpr int kSxfMaxWidthCode = 16;
constexpr int kSxfMaxTextFonts = 1024;

// 1 to 16 for the SXF colour names ("black" ... "darkgray"), else 0.
int SxfPredefinedColourCode(std::string_view name);
// 1 to 15 for the SXF line type names ("continuous" ... "double-dashed triplicate-dotted"), else 0.
int SxfPredefinedFontCode(std::string_view name);
// 1 to 9 for a predefined width within 0.001 (0.13 ... 2.0), else 0.
int SxfPredefinedWidthCode(double width);

// Each Add returns the code given to the declaration, or 0 when it is refused (noted under a
// "sxf: ..." key): an empty or repeated layer name, a flag other than 0 and 1, an unknown or
// repeated predefined name, a channel outside 0 to 255, a user line type whose segment count is
// odd, outside 2 to 8 or not its pitch count, a width that is not positive or finite, a repeated
// predefined width, an empty font name, or a table that is full.
int AddSxfLayer(tagSXFTABLES& tables, std::string name, int display, tagLOADNOTES* notes);
int AddSxfPredefinedColour(tagSXFTABLES& tables, std::string_view name, tagLOADNOTES* notes);
int AddSxfUserColour(tagSXFTABLES& tables, int red, int green, int blue, tagLOADNOTES* notes);
int AddSxfPredefinedFont(tagSXFTABLES& tables, std::string_view name, tagLOADNOTES* notes);
int AddSxfUserFont(tagSXFTABLES& tables, std::string name, int segment, std::span<const double> pitch,
                   tagLOADNOTES* notes);
int AddSxfWidth(tagSXFTABLES& tables, double width, tagLOADNOTES* notes);
int AddSxfTextFont(tagSXFTABLES& tables, std::string name, tagLOADNOTES* notes);
