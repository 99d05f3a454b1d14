// Type names and the common attributes of SXF feature records.
#include "sxfrecords.h"

#include <type_traits>

#include "model/paper.h"

// Gives uniform access to feature records of different kinds: a printable type name, the common
// attributes of any body, and the paper dimensions of a sheet. The functions keep no state, and
// only SetSxfPaperSize changes its argument. The names are string literals, so the pointers stay
// valid even after the model is released.
const char* SxfFeatureName(ESxfFeature type)
{
    // There is no default case; a value outside the enumeration falls through to the empty name
    // below.
    switch (type) {
    case ESxfFeature::PointMarker: return "POINT_MARKER";
    case ESxfFeature::Line: return "LINE";
    case ESxfFeature::Polyline: return "POLYLINE";
    case ESxfFeature::Circle: return "CIRCLE";
    case ESxfFeature::Arc: return "ARC";
    case ESxfFeature::Ellipse: return "ELLIPSE";
    case ESxfFeature::EllipseArc: return "ELLIPSE_ARC";
    case ESxfFeature::Text: return "TEXT";
    case ESxfFeature::Spline: return "SPLINE";
    case ESxfFeature::LinearDimension: return "LINEAR_DIMENSION";
    case ESxfFeature::RadiusDimension: return "RADIUS_DIMENSION";
    case ESxfFeature::DiameterDimension: return "DIAMETER_DIMENSION";
    case ESxfFeature::AngularDimension: return "ANGULAR_DIMENSION";
    case ESxfFeature::Label: return "LABEL";
    case ESxfFeature::Balloon: return "BALLOON";
    case ESxfFeature::SfigLocate: return "SFIG_LOCATE";
    case ESxfFeature::Clothoid: return "CLOTHOID";
    case ESxfFeature::ExternallyDefinedSymbol: return "EXTERNALLY_DEFINED_SYMBOL";
    case ESxfFeature::CurveDimension: return "CURVE_DIMENSION";
    case ESxfFeature::ExternallyDefinedHatch: return "EXTERNALLY_DEFINED_HATCH";
    case ESxfFeature::FillAreaStyleColour: return "FILL_AREA_STYLE_COLOUR";
    case ESxfFeature::FillAreaStyleHatching: return "FILL_AREA_STYLE_HATCHING";
    case ESxfFeature::FillAreaStyleTiles: return "FILL_AREA_STYLE_TILES";
    case ESxfFeature::Attribute: return "ATTRIBUTE";
    }
    return "";
}

tagSXFATTR GetSxfAttributes(const SxfFeatureBody& body)
{
    // The branches are chosen at compile time for each alternative, so a new body type needs
    // either an attr member or a branch of its own here.
    return std::visit(
        [](const auto& record) -> tagSXFATTR {
            using T = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, tagSXFLOCATE>)
                return {record.layer, 0, 0, 0};
            else
                return record.attr;
        },
        body);
}

bool SetSxfPaperSize(tagSXFSHEETREC& sheet)
{
    // Free size, code 9, is refused here too, so its width and height must come from elsewhere.
    if (sheet.sizeCode < 0 || sheet.sizeCode > 4)
        return false;
    // Paper codes 0 to 4 are A0 to A4 landscape.
    const tagDRECT rc = PaperRect(sheet.sizeCode);
    // The far corner serves as the size, and the casts drop any fraction.
    sheet.width = static_cast<int>(rc.x2);
    sheet.height = static_cast<int>(rc.y2);
    return true;
}
