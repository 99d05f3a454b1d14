// Maps one drawing onto device pixels and draws lines, polylines, arcs and marks onto a sink:
// the mapping with its clip rectangle, the dash patterns prepared for it, the current pen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "display/drawsink.h"
#include "model/geometry.h"

// v + 0.5 truncated toward zero: R(2.5) = 3, R(-0.7) = 0, R(-1.2) = 0.
int32_t RoundPixel(double v);

// Positive elements are dashes, negative ones gaps.
struct tagDASHPATTERN {
    std::vector<double> elements;  // drawing units
    double total = 0;
};

struct tagDEVICEDASH {
    std::vector<int32_t> elements;  // pixels
    int32_t total = 0;
};

constexpr int kDashStyleCount = 14;  // line styles 1 to 14
constexpr int kMaxSinks = 10;
constexpr int32_t kMarkRadius = 4;

class CDrawRenderer {
public:
    CDrawRenderer();

    // Builds the drawing-unit dash patterns from the built-in line styles, each element times
    // factor; no sink.
    void Init(double factor = 1);
    void SetSource(const tagDRECT& source);
    void SetTarget(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Shrinks the target by 2 pixels on every side and 4 more at the right and the bottom, maps
    // the source into it (centred, proportions kept), sets the clip rectangle (limited further
    // by limit when given) and prepares the dash patterns for the new scale.
    void Fit(const tagDRECT* limit = nullptr);

    // The sink is not owned. At most kMaxSinks deep; drawing goes to the top one.
    void PushDC(CDrawSink* sink);
    void PopDC();
    // Transparent text background, a black solid pen 1 pixel wide.
    void ResetDC();
    CDrawSink* GetSink() const;

    // colour 0x00BBGGRR; style 0 solid, 1 to 14 the built-in dashes.
    void SetPen(uint32_t colour, unsigned style);
    // As SetPen; with the pen width table on (printing), the width of pen number n.
    void SetPenNumber(uint32_t colour, unsigned style, int n);

    int32_t ToDeviceX(double x) const;
    int32_t ToDeviceY(double y) const;
    double ToDrawingX(int32_t px) const;
    double ToDrawingY(int32_t py) const;
    int32_t ToDeviceLength(double length) const;

    void Line(double x1, double y1, double x2, double y2);
    // points.size() - 1 segments.
    void Polyline(std::span<const tagBPOINT> points);
    void Arc(double cx, double cy, double radius, double start, double sweep);
    // A circle of kMarkRadius pixels around the point, when it lies inside the clip rectangle.
    void Mark(double x, double y);

    double GetScale() const { return m_dScale; }
    const tagDRECT& GetClip() const { return m_rcClip; }
    const tagPIXRECT& GetTarget() const { return m_rcTarget; }
    // style 1 to 14.
    const tagDASHPATTERN& GetDrawingDash(unsigned style) const;
    const tagDEVICEDASH& GetDeviceDash(unsigned style) const;

private:
    void PrepareDashes();
    void DrawDashedPixels(tagPIXPOINT p, tagPIXPOINT q, const tagDEVICEDASH& dash);
    void SolidArc(const tagBPOINT& centre, double radius, double start, double sweep);
    void DashedArc(const tagBPOINT& centre, double radius, double start, double sweep);
    void ArcPolyline(const tagBPOINT& centre, double radius, double start, double sweep);
    void SelectCurrentPen();

    std::array<CDrawSink*, kMaxSinks> m_pSinks{};
    int m_nSinks = 0;

    tagDRECT m_rcSource;
    tagPIXRECT m_rcTarget;
    int32_t m_nCx = 0;
    int32_t m_nCy = 0;
    int32_t m_nTopBottom = 0;
    double m_dX0 = 0;
    double m_dY0 = 0;
    double m_dScale = 1;
    tagDRECT m_rcClip;
    tagDRECT m_rcClipCopy;
    bool m_bMapped = false;

    uint32_t m_clrPen = 0;
    int32_t m_nPenWidth = 1;
    bool m_bPenSelected = false;
    std::array<int32_t, 17> m_nPenWidths{};  // [0] current, [n + 1] pen number n (printing)
    bool m_bUsePenWidths = false;
    unsigned m_nDashStyle = 0;

    std::array<tagDASHPATTERN, kDashStyleCount> m_dashDrawing;
    std::array<tagDEVICEDASH, kDashStyleCount> m_dashDevice;
};
