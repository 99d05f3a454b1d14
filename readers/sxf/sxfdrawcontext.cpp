// The SXF conversion's output: attribute mapping with its guards, checked record appends and
// the output budget.
#include "sxfdrawcontext.h"

#include <cmath>
#include <utility>

namespace {

// The upper limit also keeps code - 1 within the uint8_t that holds a colour: 256 becomes 255.
constexpr int kMaxSxfCode = 256;  // layers and colours 1 to 256

bool IsFinitePoint(tagBPOINT p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

bool IsSxfSize(double value)
{
    return std::isfinite(value) && value > 0;
}

// Keeps a reference to the store, which must outlive the context. Every line type maps to style 0
// until the tables are read into the map.
CSxfDrawContext::CSxfDrawContext(CDrawStore& store, tagLOADNOTES* notes, size_t budget)
    : m_store(store), m_pNotes(notes), m_nBudget(budget)
{
}

// A code out of range shares number 0 with code 1, so only the note tells them apart.
int16_t CSxfDrawContext::MapLayer(int code)
{
    if (code < 1 || code > kMaxSxfCode) {
        Note("sxf: layer out of range");
        return 0;
    }
    return static_cast<int16_t>(code - 1);
}

uint8_t CSxfDrawContext::MapColour(int code)
{
    if (code < 1 || code > kMaxSxfCode) {
        Note("sxf: colour out of range");
        return 0;
    }
    return static_cast<uint8_t>(code - 1);
}

tagSXFRECATTR CSxfDrawContext::MapAttributes(const tagSXFATTR& attr, const tagSXFLOCATE* ref)
{
    tagSXFRECATTR a;
    // Only the layer that wins is mapped, so a bad layer on the feature is not noted when the
    // reference replaces it.
    a.layer = MapLayer(ref && ref->layer > 0 ? ref->layer : attr.layer);
    a.colour = MapColour(attr.colour);
    // The check guards the array index; otherwise lineStyle keeps its initial 0.
    if (attr.lineType >= 0 && attr.lineType < kSxfLineTypeCodes)
        a.lineStyle = m_lineTypes[attr.lineType];
    else
        Note("sxf: line type out of range");
    return a;
}

void CSxfDrawContext::AddLine(const tagSXFRECATTR& a, tagBPOINT p1, tagBPOINT p2)
{
    if (!IsFinitePoint(p1) || !IsFinitePoint(p2)) {
        Note("sxf: not finite");
        return;
    }
    m_store.AddLine({a.layer, a.lineStyle, a.colour, p1.x, p1.y, p2.x, p2.y});
}

void CSxfDrawContext::AddArc(const tagSXFRECATTR& a, tagBPOINT centre, double radius, double start, double sweep)
{
    // These checks come before the radius so that each refused arc gets a single note.
    if (!IsFinitePoint(centre) || !std::isfinite(start) || !std::isfinite(sweep)) {
        Note("sxf: not finite");
        return;
    }
    if (!IsSxfSize(radius)) {
        NoteBadSize();
        return;
    }
    m_store.AddArc({a.layer, a.lineStyle, a.colour, centre.x, centre.y, radius, start, sweep});
}

void CSxfDrawContext::AddPoly(const tagSXFRECATTR& a, std::span<const tagBPOINT> points)
{
    // One bad point drops the whole polyline, since leaving it out would join its neighbours.
    for (const tagBPOINT& p : points) {
        if (!IsFinitePoint(p)) {
            Note("sxf: not finite");
            return;
        }
    }
    // SIZE_MAX means the store added no record, so no points are charged. Otherwise a polyline of
    // 5 points charges 5, on top of the record the store counts.
    if (m_store.AddPoly(a.layer, a.lineStyle, a.colour, points) != SIZE_MAX)
        m_nCharged += points.size();
}

void CSxfDrawContext::AddFill(const tagSXFRECATTR& a, std::span<const tagBPOINT> points,
                              std::span<const uint32_t> ringSizes)
{
    for (const tagBPOINT& p : points) {
        if (!IsFinitePoint(p)) {
            Note("sxf: not finite");
            return;
        }
    }
    // Charged like a polyline, by points over all rings.
    if (m_store.AddFill(a.layer, a.colour, points, ringSizes) != SIZE_MAX)
        m_nCharged += points.size();
}

void CSxfDrawContext::AddEllipse(const tagSXFRECATTR& a, const tagELLIPSEARC& arc)
{
    if (!IsSxfSize(arc.radius)) {
        NoteBadSize();
        return;
    }
    // The ellipse becomes a polyline in a buffer separate from Points(), so a caller's points
    // there survive. AddPoly then checks and charges its points.
    TessellateEllipse(arc, m_vecEllipse);
    if (m_vecEllipse.size() < 2) {
        Note("sxf: empty ellipse");
        return;
    }
    AddPoly(a, m_vecEllipse);
}

void CSxfDrawContext::AddText(tagDRAWTEXT text)
{
    if (!std::isfinite(text.x) || !std::isfinite(text.y) || !std::isfinite(text.angle)) {
        Note("sxf: not finite");
        return;
    }
    m_store.AddText(std::move(text));
}

bool CSxfDrawContext::IsExhausted() const
{
    // With a budget of 100, 60 records and 40 charged points or placements are enough to stop. The
    // drawer asks before each feature and the Add methods do not, so the last feature may
    // overshoot the budget.
    return m_store.GetRecordCount() + m_nCharged >= m_nBudget;
}
