// The SXF tables of a P21 file: colours, curve fonts, widths, text fonts and layers, with the
// code each table instance received, and the layer of every occurrence an assignment lists.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/loadnotes.h"
#include "readers/sxf/p21graph.h"
#include "readers/sxf/sxfrecords.h"

constexpr std::string_view kP21DummyLayer = "$$SXF_dummy_layer_for_subfigure";

struct tagP21CODES {
    std::unordered_map<uint64_t, int> colours;    // colour instance -> colour code
    std::unordered_map<uint64_t, int> fonts;      // curve font instance -> line type code
    std::unordered_map<uint64_t, int> widths;     // width instance -> width code
    std::unordered_map<uint64_t, int> textFonts;  // text font instance -> text font code
    std::unordered_map<uint64_t, int> layers;     // listed item -> layer code (0: the dummy layer)
    std::unordered_set<uint64_t> invisible;       // items INVISIBILITY lists

    // 0 when the instance is not in the map.
    static int Code(const std::unordered_map<uint64_t, int>& map, uint64_t number)
    {
        auto it = map.find(number);
        return it == map.end() ? 0 : it->second;
    }
};

// Codes in the order of the instance numbers; a refused declaration takes no code, except that
// a repeated predefined colour, line type or width refers to the code already declared.
void ReadP21Tables(const CP21Graph& graph, tagSXFTABLES& tables, tagP21CODES& codes, tagLOADNOTES* notes);
