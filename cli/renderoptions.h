// The arguments of `zumira6-cli render`.
#pragma once

#include <optional>
#include <string>

constexpr char kRenderUsage[] =
    "usage: zumira6-cli render PATH -o OUT.png|OUT.pdf [--size WxH] [--background black|white]\n"
    "                          [--cells N] [--fit paper|content] [--layers all|visible]\n";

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
