// Maps one drawing onto device pixels and draws lines, polylines, arcs, fills and marks onto a sink:
// the mapping with its clip rectangle, the dash patterns prepared for it, the current pen.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "display/drawsink.h"
#include "model/geometry.h"

// v + 0.5 truncated toward zero: R(2.5) = 3, R(-0.7) = 0, R(-1.2) = 0. Saturates at
// -(2^31 - 1) and 2^31 - 1; NaN gives 0.
int32_t RoundPixel(double v);

// Positive elements are dashes, negative ones gaps.
inline bool IsDashElement(double e)
{
    return e > 0;
}

struct tagDASHPATTERN {
    std::vector<double> elements;  // drawing units
    double total = 0;
};

struct tagDEVICEDASH {
    std::vector<int32_t> elements;  // pixels
    int32_t total = 0;
};

// How a dash pattern (total length, first element) is laid along a line of a given length: the
// first dash and the number of whole repetitions, after which one more dash runs to the end.
// Both ends carry a dash of the same length; no repetition means the line is drawn solid.
template <typename T>
struct tagDASHPLAN {
    T first = 0;
    T repeats = 0;  // a whole number
};

// T double or int64_t; with integers every halving is a shift right.
template <typename T>
tagDASHPLAN<T> PlanDashes(T length, T total, T first)
{
    auto half = [](T v) {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(v >> 1);
        else
            return v / 2;
    };
    if (total > length) {
        const T d = half(length - (total - first));
        if (d >= 0)
            return {d, 1};
    }
    if (!(total > 0) || !(length >= 0))
        return {0, 0};
    T repeats;
    if constexpr (std::is_integral_v<T>)
        repeats = length / total;
    else
        repeats = std::floor(length / total);
    return {half(first + (length - repeats * total)), repeats};
}

// The plan of a dashed arc of arc length length: no special case for short arcs (they get no
// repetition), and the first element keeps the sign of first.
tagDASHPLAN<double> PlanArcDashes(double length, double total, double first);

constexpr int kDashStyleCount = 14;  // line styles 1 to 14
constexpr int kMaxSinks = 10;
constexpr int32_t kMarkRadius = 4;
constexpr int kPenNumbers = 16;

class CDrawRenderer {
public:
    CDrawRenderer();

    // Builds the drawing-unit dash patterns from the built-in line styles, each element times
    // factor; no sink, pen width table off.
    void Init(double factor = 1);
    void SetSource(const tagDRECT& source);
    void SetTarget(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Shrinks the target by 2 pixels on every side and 4 more at the right and the bottom, maps
    // the source into it (centred, proportions kept), sets the clip rectangle (limited further
    // by limit when given) and prepares the dash patterns for the new scale. Always shrinks the
    // rectangle given to SetTarget, so a second Fit maps the same way.
    void Fit(const tagDRECT* limit = nullptr);
    bool IsMapped() const { return m_bMapped; }
    // The print mapping onto a device whose y axis points up (0.1 mm on paper, top >= bottom):
    // the source centred in the rectangle with its proportions kept, nothing shrunk, the clip
    // rectangle the rectangle mapped back, the dash patterns prepared for the new scale, the
    // mapped flag cleared. Print mode until the next Fit: a pen 0 wide draws nothing.
    void FitPrint(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool IsPrinting() const { return m_bPrinting; }

    // The sink is not owned. At most kMaxSinks deep (a further push is ignored); drawing goes
    // to the top one, and nothing is drawn while the stack is empty.
    void PushDC(CDrawSink* sink);
    void PopDC();
    // Transparent text background, a black solid pen 1 pixel wide.
    void ResetDC();
    CDrawSink* GetSink() const;

    // colour 0x00BBGGRR; style 0 solid, 1 to 14 the built-in dashes (other styles draw solid).
    // The sink's pen is selected again only when colour, width or style changed.
    void SetPen(uint32_t colour, unsigned style);
    // As SetPen; with the pen width table on (printing), the width of pen number n.
    void SetPenNumber(uint32_t colour, unsigned style, int n);
    // Pen number n (0 to 15) draws widths[n] wide from now on; without a table every pen is
    // 1 pixel wide.
    void SetPenWidths(const std::array<int32_t, kPenNumbers>& widths);
    void ClearPenWidths();

    int32_t ToDeviceX(double x) const;
    int32_t ToDeviceY(double y) const;
    double ToDrawingX(int32_t px) const;
    double ToDrawingY(int32_t py) const;
    int32_t ToDeviceLength(double length) const;

    void Line(double x1, double y1, double x2, double y2);
    // points.size() - 1 segments.
    void Polyline(std::span<const tagBPOINT> points);
    void Arc(double cx, double cy, double radius, double start, double sweep);
    // The rings of a filled area (their sizes in ringSizes, their points one after the other),
    // cut to the clip rectangle and filled with colour by the even-odd rule.
    void FillPolygon(std::span<const tagBPOINT> points, std::span<const uint32_t> ringSizes, uint32_t colour);
    // A circle of kMarkRadius pixels around the point, when it lies inside the clip rectangle.
    void Mark(double x, double y);

    double GetScale() const { return m_dScale; }
    const tagDRECT& GetClip() const { return m_rcClip; }
    // The shrunk target that Fit mapped the source into.
    const tagPIXRECT& GetTarget() const { return m_rcTarget; }
    // style 1 to 14.
    const tagDASHPATTERN& GetDrawingDash(unsigned style) const;
    const tagDEVICEDASH& GetDeviceDash(unsigned style) const;
    // The font description the text drawing fills for every text.
    tagSINKFONT& GetTextFont() { return m_fontText; }

private:
    bool DrawsNothing() const;
    tagPIXPOINT ToDevice(tagBPOINT p) const;
    tagPIXRECT DeviceBox(const tagARC& arc) const;
    void PrepareDashes();
    void SelectCurrentPen(uint32_t colour, int32_t width);
    bool ClipToView(tagBPOINT& p, tagBPOINT& q) const;
    void SolidLine(tagBPOINT p, tagBPOINT q);
    void DrawDashedPixels(tagPIXPOINT p, tagPIXPOINT q, const tagDEVICEDASH& dash);
    void DrawAxisDashes(tagPIXPOINT p, tagPIXPOINT q, const tagDEVICEDASH& dash);
    void DashedPolyline(std::span<const tagBPOINT> points, const tagDASHPATTERN& dash);
    void SolidArc(const tagARC& arc);
    void DashedArc(const tagARC& arc);
    void DrawArcDash(const tagARC& arc, double start, double sweep);
    void ArcPolyline(const tagARC& arc, double start, double sweep);
    void AddFillRing(std::span<const tagBPOINT> ring);

    std::array<CDrawSink*, kMaxSinks> m_pSinks{};
    int m_nSinks = 0;

    tagDRECT m_rcSource;
    tagPIXRECT m_rcTargetSet;  // as SetTarget gave it
    tagPIXRECT m_rcTarget;     // shrunk by Fit
    int32_t m_nCx = 0;
    int32_t m_nCy = 0;
    int32_t m_nTopBottom = 0;
    double m_dX0 = 0;
    double m_dY0 = 0;
    double m_dScale = 1;
    tagDRECT m_rcClip;
    bool m_bMapped = false;
    bool m_bPrinting = false;  // y up, pens of width 0 draw nothing

    tagSINKPEN m_penSelected;
    bool m_bPenSelected = false;
    int32_t m_nPenWidth = 1;  // current width, pixels
    std::array<int32_t, kPenNumbers> m_nPenWidths{};
    bool m_bUsePenWidths = false;
    unsigned m_nDashStyle = 0;

    std::array<tagDASHPATTERN, kDashStyleCount> m_dashDrawing;
    std::array<tagDEVICEDASH, kDashStyleCount> m_dashDevice;

    tagSINKFONT m_fontText;

    // Scratch of FillPolygon, kept to spare an allocation per fill.
    std::vector<tagBPOINT> m_vecClipIn;
    std::vector<tagBPOINT> m_vecClipOut;
    std::vector<tagPIXPOINT> m_vecFillPixels;
    std::vector<uint32_t> m_vecFillRings;
};
