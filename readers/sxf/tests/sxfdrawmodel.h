// SXF models built in the reader's tests: a sheet, sub-figures, features and placements, and the
// run of the reader over such a model.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/loadnotes.h"
#include "model/drawstore.h"
#include "readers/sxf/sxfdraw.h"
#include "readers/sxf/sxflibrary.h"
#include "readers/sxf/sxfrecords.h"

namespace sxfdrawtest {

constexpr double kTol = 1e-6;

// Overload resolution picks the tag from the static type of the record; the argument is not read.
// A record type without an overload here does not compile in Feature.
inline ESxfFeature TypeOf(const tagSXFPOINTMARKER&) { return ESxfFeature::PointMarker; }
inline ESxfFeature TypeOf(const tagSXFLINE&) { return ESxfFeature::Line; }
inline ESxfFeature TypeOf(const tagSXFPOLYLINE&) { return ESxfFeature::Polyline; }
inline ESxfFeature TypeOf(const tagSXFSPLINE&) { return ESxfFeature::Spline; }
inline ESxfFeature TypeOf(const tagSXFCIRCLE&) { return ESxfFeature::Circle; }
inline ESxfFeature TypeOf(const tagSXFARC&) { return ESxfFeature::Arc; }
inline ESxfFeature TypeOf(const tagSXFELLIPSE&) { return ESxfFeature::Ellipse; }
inline ESxfFeature TypeOf(const tagSXFELLIPSEARC&) { return ESxfFeature::EllipseArc; }
inline ESxfFeature TypeOf(const tagSXFTEXT&) { return ESxfFeature::Text; }
inline ESxfFeature TypeOf(const tagSXFLOCATE&) { return ESxfFeature::SfigLocate; }
inline ESxfFeature TypeOf(const tagSXFLINEARDIM&) { return ESxfFeature::LinearDimension; }
inline ESxfFeature TypeOf(const tagSXFANGULARDIM&) { return ESxfFeature::AngularDimension; }
inline ESxfFeature TypeOf(const tagSXFRADIUSDIM&) { return ESxfFeature::RadiusDimension; }
inline ESxfFeature TypeOf(const tagSXFDIAMETERDIM&) { return ESxfFeature::DiameterDimension; }
inline ESxfFeature TypeOf(const tagSXFLABEL&) { return ESxfFeature::Label; }
inline ESxfFeature TypeOf(const tagSXFBALLOON&) { return ESxfFeature::Balloon; }

// Sets the tag and the body from one argument, so a feature built here cannot carry a type that
// differs from the record it holds.
template <typename T>
tagSXFFEATURE Feature(T body)
{
    tagSXFFEATURE f;
    f.type = TypeOf(body);
    f.body = std::move(body);
    return f;
}

// Layer 1, colour 1, line type 1 (continuous) unless given.
inline tagSXFATTR Attr(int layer = 1, int colour = 1, int lineType = 1)
{
    // The fourth value is fixed at 1; a test that needs another has to change it on the result.
    return {layer, colour, lineType, 1};
}

inline tagSXFFEATURE Line(double x1, double y1, double x2, double y2, tagSXFATTR attr = Attr())
{
    return Feature(tagSXFLINE{attr, x1, y1, x2, y2});
}

inline tagSXFFEATURE Circle(double cx, double cy, double r, tagSXFATTR attr = Attr())
{
    return Feature(tagSXFCIRCLE{attr, cx, cy, r});
}

inline tagSXFFEATURE Locate(const std::string& name, double x, double y, double angle = 0, double sx = 1,
                            double sy = 1, int layer = 0)
{
    // The layer comes first in the record but last in the parameters, so that a test can leave it
    // out; it is then 0, not the 1 that Attr gives.
    return Feature(tagSXFLOCATE{layer, name, x, y, angle, sx, sy});
}

// Nothing here compares the two lengths, so the caller has to pass one y for each x.
inline tagSXFPOINTS Points(std::vector<double> x, std::vector<double> y)
{
    return {std::move(x), std::move(y)};
}

// A horizontal text box at (x, y): height, width and spacing, base point 1.
inline tagSXFTEXTPLACE TextPlace(double x, double y, double height, double width, double spacing = 0,
                                 double angle = 0, int basePoint = 1, int direction = 1)
{
    // The defaults suit DrawSxfText: base point 1 is the bottom left and direction 1 is not its
    // vertical code 2. For example, "100" in an unscaled box 30 wide without spacing counts 1.5
    // units, so the style width becomes 20.
    tagSXFTEXTPLACE p;
    p.x = x;
    p.y = y;
    p.height = height;
    p.width = width;
    p.spacing = spacing;
    p.angle = angle;
    p.basePoint = basePoint;
    p.direction = direction;
    return p;
}

inline tagSXFFEATURE Text(const std::string& text, tagSXFTEXTPLACE place, tagSXFATTR attr = Attr())
{
    return Feature(tagSXFTEXT{attr, text, place});
}

// An A3 landscape sheet holding features.
inline tagSXFMODEL SheetModel(std::vector<tagSXFFEATURE> features = {})
{
    tagSXFMODEL model;
    // The sheet is optional and has to exist before its record and features are set through it.
    model.sheet.emplace();
    model.sheet->record = {"sheet", 3, 1, 420, 297};
    model.sheet->features = std::move(features);
    return model;
}

inline void AddSubfigure(tagSXFMODEL& model, const std::string& name, std::vector<tagSXFFEATURE> features)
{
    // The reference holds until the next sub-figure is added, which may move the elements. A
    // repeated name is appended as a second entry, not merged.
    tagSXFSUBFIGURE& sub = model.subfigures.emplace_back();
    sub.record = {name, 4};
    sub.features = std::move(features);
}

struct tagDRAWN {
    ELoadStatus status = ELoadStatus::Ok;
    CDrawStore store;
    tagLOADNOTES notes;
};

// The reader over the model, on a grey background so that no SXF colour is complemented.
inline tagDRAWN Draw(tagSXFMODEL model, const tagSXFDRAWLIMITS& limits = {})
{
    tagDRAWN out;
    out.store.m_options.clrBackground = 0x123456;
    // Copied before the model is moved into the library, because the reader takes the header as a
    // separate argument.
    const tagSXFHEADER header = model.header;
    CSxfLibrary library;
    library.OpenModel(std::move(model));
    out.status = ReadSxfLibrary(library, header, out.store, &out.notes, limits);
    // Closed only after the read; the status, store and notes are held in the result and do not
    // depend on the local library.
    library.Close();
    return out;
}

}  // namespace sxfdrawtest
