// The in-memory form of one vector drawing: the record tables held by value (indices stay
// stable), a palette, layer flags, extents, the view rectangle and the header values.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/drawrecords.h"
#include "model/geometry.h"

// The settings the store reads, passed in so that it needs no settings object.
struct tagSTOREOPTIONS {
    bool bShowAllLayers = true;  // "View_Layer" 1: every layer counts as visible
    bool bFitToContent = false;  // "View_Area" 1: FitExtents fits the content, not the paper
    uint32_t clrBackground = 0;  // "Back_Color", 0x00BBGGRR
};

class CDrawStore {
public:
    static constexpr int kMaxPalette = 256;
    static constexpr int kGroupCount = 16;
    static constexpr int kLayerCount = 256;

    CDrawStore();

    // ---- record tables; each Add returns the new record's index
    size_t AddTextStyle(const tagTEXTSTYLE& style);
    size_t AddLine(const tagDRAWLINE& line);
    size_t AddArc(const tagDRAWARC& arc);
    size_t AddText(tagDRAWTEXT text);
    // Copies the points; a polyline needs at least 2 (fewer are not added: returns SIZE_MAX).
    size_t AddPoly(int16_t layer, uint8_t lineStyle, uint8_t colour, std::span<const tagBPOINT> points);
    // A filled area of the rings whose sizes ringSizes gives, their points one after the other in
    // points (a ring closes by itself: its last point need not repeat its first). A ring of
    // fewer than 3 points has no area and is left out; sizes that do not add up to the points,
    // or no ring left, add nothing (SIZE_MAX).
    size_t AddFill(int16_t layer, uint8_t colour, std::span<const tagBPOINT> points,
                   std::span<const uint32_t> ringSizes);
    // One ring.
    size_t AddFill(int16_t layer, uint8_t colour, std::span<const tagBPOINT> points);

    // Room for records a reader knows it will add (counts it has already read, never counts
    // taken from a file before its data).
    void Reserve(size_t lines, size_t arcs, size_t texts, size_t polys);

    const std::vector<tagTEXTSTYLE>& TextStyles() const { return m_vecTextStyles; }
    const std::vector<tagDRAWLINE>& Lines() const { return m_vecLines; }
    const std::vector<tagDRAWPOLY>& Polys() const { return m_vecPolys; }
    const std::vector<tagDRAWARC>& Arcs() const { return m_vecArcs; }
    const std::vector<tagDRAWFILL>& Fills() const { return m_vecFills; }
    const std::vector<tagDRAWTEXT>& Texts() const { return m_vecTexts; }
    std::vector<tagDRAWTEXT>& MutableTexts() { return m_vecTexts; }  // the JWC finish prunes texts
    std::span<const tagBPOINT> GetPolyPoints(const tagDRAWPOLY& poly) const;
    std::span<const tagBPOINT> GetFillPoints(const tagDRAWFILL& fill) const;
    std::span<const uint32_t> GetFillRings(const tagDRAWFILL& fill) const;
    size_t GetRecordCount() const;  // lines + polylines + arcs + texts + fills

    // Deletes every record and text style; palette, flags, extents and header values stay.
    void ClearDrawing();

    // ---- queries and after-load steps
    bool IsLayerVisible(int layer) const;
    // Lower start, lower end, upper end, upper start, lower start again.
    std::array<tagBPOINT, 5> GetTextBox(const tagDRAWTEXT& text) const;
    void CalcExtents();
    // The after-load step: clears a failed load, else fits the extents to the content (when the
    // options ask for it) and adds the 1 % margin.
    void FitExtents(bool loadFailed);
    // Every palette entry equal to the background colour becomes its complement.
    void FixBackgroundColours();
    void SetAllLayersVisible();

    tagSTOREOPTIONS m_options;

    // ---- palette and layers
    std::array<uint32_t, kMaxPalette> m_clrPalette{};
    int m_nPaletteCount = 0;
    std::array<uint8_t, kGroupCount> m_groupVisible{};
    std::array<uint8_t, kLayerCount> m_layerVisible{};

    // ---- extents and header values
    tagDRECT m_rcExtents;
    tagDRECT m_rcView;
    std::string m_strVersion;        // e.g. "6.00"
    std::string m_strVersionSuffix;  // e.g. "/6.00", appended to the caption
    std::string m_strTitle;
    std::string m_strComment;
    std::string m_strOriginator;
    double m_dScale = 1;             // scale denominator, 1 = full size
    int32_t m_nPaperCode = 4;        // -1 for a free paper size
    uint32_t m_nFormatVersion = 0;

private:
    std::vector<tagTEXTSTYLE> m_vecTextStyles;
    std::vector<tagDRAWFILL> m_vecFills;
    std::vector<tagDRAWLINE> m_vecLines;
    std::vector<tagDRAWPOLY> m_vecPolys;
    std::vector<tagDRAWARC> m_vecArcs;
    std::vector<tagDRAWTEXT> m_vecTexts;
    std::vector<tagBPOINT> m_vecPolyPoints;  // the points of every polyline and fill, in order
    std::vector<uint32_t> m_vecFillRings;    // the ring sizes of every fill, in order
};
