// The arguments of `zumira6-cli render`.
#pragma once

#include <optional>
#include <string>

// Holds the texts, the size limit and the option structure of the render command.
// ParseRenderOptions fills a tagRENDEROPTIONS, which the command then reads. The optional fields
// keep "not given" apart from a given value such as black, which is 0, so the settings can supply
// the default.
constexpr char kRenderUsage[] =
    "usage: zumira6-cli render PATH -o OUT.png|OUT.pdf [--size WxH] [--background black|white]\n"
    "                          [--cells N] [--fit paper|content] [--layers all|visible]\n";

// The numbers are typed by hand and must follow the code: 16384 is kMaxRenderSide, 640x480 are the
// defaults of width and height, and 64 is the limit in ParseRenderOptions.
constexpr char kRenderHelp[] =
    "Paints one cell's drawing area as the window does, into a PNG or a PDF (by OUT's extension);\n"
    "a file that opens but cannot be shown is painted as its icon. The settings give the defaults.\n"
    "  -o OUT                      the output file, ending in .png or .pdf\n"
    "  --size WxH                  the cell in pixels, each side 1 to 16384 (default 640x480)\n"
    "  --background black|white    the cell's background (default: the setting Back_Color)\n"
    "  --cells N                   1 to 64: the cells of the page this cell is one of; it decides\n"
    "                              whether the caption adds title and comment (setting Memo) and\n"
    "                              which DWG picture is shown (default: the stored division)\n"
    "  --fit paper|content         fit the paper or the drawn extents (default: the setting View_Area)\n"
    "  --layers all|visible        all layers or only the visible ones (default: View_Layer)\n";

// Applies to each side alone, so 16384x16384 is accepted: about 268 million pixels, or 1 GiB at
// four bytes each.
constexpr int kMaxRenderSide = 16384;

struct tagRENDEROPTIONS {
    std::string path;
    std::string output;
    int width = 640;
    int height = 480;
    bool bPdf = false;                     // by the output's extension
    std::optional<uint32_t> clrBackground;  // unset: "Back_Color"
    std::optional<int> cellsPerPage;        // unset: the stored division
    std::optional<bool> bFitToContent;      // unset: "View_Area"
    std::optional<bool> bShowAllLayers;     // unset: "View_Layer"
};

// Parses the arguments after "render". False with the reason in error on a usage error.
bool ParseRenderOptions(int argc, char** argv, tagRENDEROPTIONS& options, std::string& error);
