// What the SXF feature conversion writes into: the store, the line type map, the notes and the
// budget of output that stops nested placements from multiplying without end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/loadnotes.h"
#include "model/drawstore.h"
#include "readers/common/ellipse.h"
#include "readers/sxf/sxfrecords.h"

constexpr int kSxfLineTypeCodes = 33;  // line type numbers 0 to 32
using SxfLineTypeMap = std::array<uint8_t, kSxfLineTypeCodes>;

// One feature's attributes in the store's terms.
struct tagSXFRECATTR {
    int16_t layer = 0;
    uint8_t lineStyle = 0;
    uint8_t colour = 0;
};

// Finite and above 0: radii, heights, widths.
bool IsSxfSize(double value);

class CSxfDrawContext {
public:
    // budget: records, polyline points and placements together.
    CSxfDrawContext(CDrawStore& store, tagLOADNOTES* notes, size_t budget);

    CDrawStore& Store() { return m_store; }
    SxfLineTypeMap& LineTypes() { return m_lineTypes; }
    void Note(std::string_view key) { AddNote(m_pNotes, key); }

    // Layer and colour codes 1 to 256 become store numbers 0 to 255, anything else 0; the line
    // type goes through the map (0 outside it). ref's layer, when above 0, replaces the layer.
    tagSXFRECATTR MapAttributes(const tagSXFATTR& attr, const tagSXFLOCATE* ref);
    int16_t MapLayer(int code);
    uint8_t MapColour(int code);

    // Records with a coordinate that is not finite, and arcs and ellipses whose radius is not
    // finite and positive, are dropped (noted).
    void AddLine(const tagSXFRECATTR& a, tagBPOINT p1, tagBPOINT p2);
    void AddArc(const tagSXFRECATTR& a, tagBPOINT centre, double radius, double start, double sweep);
    void AddPoly(const tagSXFRECATTR& a, std::span<const tagBPOINT> points);
    void AddEllipse(const tagSXFRECATTR& a, const tagELLIPSEARC& arc);
    // Rings as CDrawStore::AddFill takes them.
    void AddFill(const tagSXFRECATTR& a, std::span<const tagBPOINT> points, std::span<const uint32_t> ringSizes);
    void AddText(tagDRAWTEXT text);
    void NoteBadSize() { Note("sxf: bad size"); }

    // A point buffer for one feature at a time.
    std::vector<tagBPOINT>& Points() { return m_vecPoints; }

    // One placement drawn; IsExhausted once the budget is used up.
    void ChargePlacement() { ++m_nCharged; }
    bool IsExhausted() const;

private:
    CDrawStore& m_store;
    tagLOADNOTES* m_pNotes;
    size_t m_nBudget;
    size_t m_nCharged = 0;  // polyline points and placements; records are counted by the store
    SxfLineTypeMap m_lineTypes{};
    std::vector<tagBPOINT> m_vecPoints;
    std::vector<tagBPOINT> m_vecEllipse;
};
