// The records of an SXF drawing as the SXF layer hands them out, shared by the SFC and the P21
// parsers and by the reader above them. Every text is UTF-8 (converted from code page 932 or
// from Part 21 escapes once, while parsing); lengths are in drawing units, angles in degrees.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class ESxfMode {
    Sfc = 1,  // feature comments
    P21 = 2,  // AP202 entity instances
};

// The HEADER section: FILE_DESCRIPTION, FILE_NAME and FILE_SCHEMA.
struct tagSXFHEADER {
    std::string description;  // e.g. "SCADEC level2 feature_mode"
    std::string fileName;     // item 0, as written
    std::string timeStamp;    // item 1
    std::string author;       // item 2
    std::string organisation; // item 3
    std::string version;      // item 4 before its first "$$", e.g. "SCADEC_API_Ver3.10"
    std::string fileVersion;  // item 4 after "$$", e.g. "3.0"; empty without "$$"
    std::string comment;      // item 5, the originating system
    std::vector<std::string> schemas;  // FILE_SCHEMA's names, e.g. "ASSOCIATIVE_DRAUGHTING"
};

// ---- tables

struct tagSXFLAYERREC {
    std::string name;
    int display = 1;  // 1 shown, 0 hidden
};

struct tagSXFUSERCOLOURREC {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct tagSXFUSERFONTREC {
    std::string name;
    int segment = 0;                  // even, 2 to 8
    std::vector<double> pitch;        // segment values: dash, gap, dash, gap ...
};

struct tagSXFWIDTHREC {
    int code = 0;  // 1 to 9 for the predefined widths, 11 onward for the others
    double width = 0;
};

// Every table with its codes: layers 1..., predefined colours 1 to 16, user colours 17...,
// predefined line types 1 to 15, user line types 17..., widths, text fonts 1... .
struct tagSXFTABLES {
    std::vector<tagSXFLAYERREC> layers;            // code = index + 1, file order
    std::vector<int> preColours;                   // declared codes, ascending
    std::vector<tagSXFUSERCOLOURREC> userColours;  // code = index + 17, file order
    std::vector<int> preFonts;                     // declared codes, ascending
    std::vector<tagSXFUSERFONTREC> userFonts;      // code = index + 17, file order
    std::vector<tagSXFWIDTHREC> widths;            // code order
    std::vector<std::string> textFonts;            // code = index + 1, file order
};

// ---- features

enum class ESxfFeature {
    PointMarker = 0,
    Line = 1,
    Polyline = 2,
    Circle = 3,
    Arc = 4,
    Ellipse = 5,
    EllipseArc = 6,
    Text = 7,
    Spline = 8,
    LinearDimension = 9,
    RadiusDimension = 10,
    DiameterDimension = 11,
    AngularDimension = 12,
    Label = 13,
    Balloon = 14,
    SfigLocate,
    // handed out by name only, with no record
    Clothoid,
    ExternallyDefinedSymbol,
    CurveDimension,
    // hatches: a tagSXFHATCH in SFC files, by name only in P21 files
    ExternallyDefinedHatch,
    FillAreaStyleColour,
    FillAreaStyleHatching,
    FillAreaStyleTiles,
    // by name only
    Attribute,
};

// The upper-case type name the layer hands out with a feature, e.g. "LINE", "SFIG_LOCATE".
const char* SxfFeatureName(ESxfFeature type);

// Layer, colour, line type and width codes. A TEXT holds its text font code in lineType; a
// POINT_MARKER has no line type and no width (both 0). 0 means "none" (composite curve members,
// placements that keep their members' layers).
struct tagSXFATTR {
    int layer = 0;
    int colour = 0;
    int lineType = 0;
    int width = 0;
};

struct tagSXFPOINTMARKER {
    tagSXFATTR attr;
    double x = 0, y = 0;
    int code = 0;
    double angle = 0;
    double scale = 1;
};

struct tagSXFLINE {
    tagSXFATTR attr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Also the point list of splines, labels and balloons: x.size() == y.size() is the point count.
struct tagSXFPOINTS {
    std::vector<double> x;
    std::vector<double> y;
};

struct tagSXFPOLYLINE {
    tagSXFATTR attr;
    tagSXFPOINTS points;
};

struct tagSXFSPLINE {
    tagSXFATTR attr;
    int openClose = 1;  // 1 open, 0 closed
    tagSXFPOINTS points;
};

struct tagSXFCIRCLE {
    tagSXFATTR attr;
    double cx = 0, cy = 0, radius = 0;
};

struct tagSXFARC {
    tagSXFATTR attr;
    double cx = 0, cy = 0, radius = 0;
    int direction = 0;  // 0 counterclockwise, 1 clockwise
    double start = 0, end = 0;
};

struct tagSXFELLIPSE {
    tagSXFATTR attr;
    double cx = 0, cy = 0, radiusX = 0, radiusY = 0;
    double rotation = 0;
};

struct tagSXFELLIPSEARC {
    tagSXFATTR attr;
    double cx = 0, cy = 0, radiusX = 0, radiusY = 0;
    int direction = 0;
    double rotation = 0;
    double start = 0, end = 0;
};

// Where a text goes: the text feature's arguments after the string, and the text block of
// dimensions, labels and balloons.
struct tagSXFTEXTPLACE {
    double x = 0, y = 0;
    double height = 0;
    double width = 0;    // the whole string's box along the writing direction
    double spacing = 0;
    double angle = 0;
    double slant = 0;
    int basePoint = 1;   // 1 bottom left ... 9 top right
    int direction = 1;   // 1 horizontal, 2 vertical
};

struct tagSXFTEXT {
    tagSXFATTR attr;  // lineType holds the text font code
    std::string text;
    tagSXFTEXTPLACE place;
};

struct tagSXFLOCATE {
    int layer = 0;  // 0: the placed features keep their own layers
    std::string name;
    double x = 0, y = 0;
    double angle = 0;
    double scaleX = 1, scaleY = 1;
};

struct tagSXFTERMINATOR {
    int code = 0;
    int kind = 0;  // 0 none, 1 pointing outward, 2 pointing inward
    double x = 0, y = 0;
    double size = 0;
};

struct tagSXFEXTLINE {
    int flag = 0;  // 1 drawn
    double x0 = 0, y0 = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct tagSXFDIMTEXT {
    int flag = 0;  // 1 a value is shown
    int font = 0;
    std::string text;
    tagSXFTEXTPLACE place;
};

struct tagSXFLINEARDIM {
    tagSXFATTR attr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    tagSXFEXTLINE ext1, ext2;
    tagSXFTERMINATOR term1, term2;
    tagSXFDIMTEXT text;
};

struct tagSXFANGULARDIM {
    tagSXFATTR attr;
    double cx = 0, cy = 0, radius = 0, start = 0, end = 0;
    tagSXFEXTLINE ext1, ext2;
    tagSXFTERMINATOR term1, term2;
    tagSXFDIMTEXT text;
};

struct tagSXFRADIUSDIM {
    tagSXFATTR attr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    tagSXFTERMINATOR term;  // at the end on the arc
    tagSXFDIMTEXT text;
};

struct tagSXFDIAMETERDIM {
    tagSXFATTR attr;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    tagSXFTERMINATOR term1, term2;
    tagSXFDIMTEXT text;
};

struct tagSXFLABEL {
    tagSXFATTR attr;
    tagSXFPOINTS points;  // the leader, its first point at the object pointed at
    int termCode = 0;
    double termSize = 0;
    tagSXFDIMTEXT text;
};

struct tagSXFBALLOON {
    tagSXFATTR attr;
    tagSXFPOINTS points;
    double cx = 0, cy = 0, radius = 0;
    int termCode = 0;
    double termSize = 0;
    tagSXFDIMTEXT text;
};

// One set of parallel hatching lines: colour, line type and width codes, a point one of them
// passes through, the distance between neighbours and their direction (degrees).
struct tagSXFHATCHLINES {
    tagSXFATTR attr;  // layer unused
    double x = 0, y = 0;
    double spacing = 0;
    double angle = 0;
};

// An area bounded by composite curves: the outline's inside less that of each island. attr has
// the layer and, for a colour fill and tiles, the colour; an externally defined hatch has none.
struct tagSXFHATCH {
    tagSXFATTR attr;
    bool bFill = false;                   // a colour fill
    std::vector<tagSXFHATCHLINES> lines;  // hatching: its line sets
    int outline = 0;                      // the assembly code of the outline's composite curve
    std::vector<int> islands;             // the assembly codes of the islands' composite curves
};

using SxfFeatureBody =
    std::variant<std::monostate, tagSXFPOINTMARKER, tagSXFLINE, tagSXFPOLYLINE, tagSXFSPLINE, tagSXFCIRCLE,
                 tagSXFARC, tagSXFELLIPSE, tagSXFELLIPSEARC, tagSXFTEXT, tagSXFLOCATE, tagSXFLINEARDIM,
                 tagSXFANGULARDIM, tagSXFRADIUSDIM, tagSXFDIAMETERDIM, tagSXFLABEL, tagSXFBALLOON, tagSXFHATCH>;

// One member of an assembly. The body matches the type: std::monostate for the types handed
// out by name only.
struct tagSXFFEATURE {
    ESxfFeature type = ESxfFeature::Line;
    int instance = 0;  // SFC: the "#n"; P21: the occurrence's instance number
    SxfFeatureBody body;
};

// Layer, colour, line type and width of any body; all 0 for std::monostate.
tagSXFATTR GetSxfAttributes(const SxfFeatureBody& body);

// ---- assemblies

struct tagSXFSHEETREC {
    std::string name;
    int sizeCode = 4;     // 0 A0 ... 4 A4, 9 free size
    int orientation = 1;  // 0 portrait, 1 landscape
    int width = 0;        // landscape size of the code, or the free size
    int height = 0;
};

constexpr int kSxfFreeSize = 9;

// Sets the landscape width and height of the size codes 0 (A0) to 4 (A4); false for any other
// code, which leaves the sheet as it is.
bool SetSxfPaperSize(tagSXFSHEETREC& sheet);

struct tagSXFSUBFIGUREREC {
    std::string name;
    int kind = 4;  // 1, 2 partial drawings, 3 drawing group, 4 drawing part
};

struct tagSXFCURVEREC {
    int colour = 0;
    int lineType = 0;
    int width = 0;
    int display = 1;  // 0: the outline only bounds a hatch
};

// An assembly and its members in file (drawing) order; code counts composite curves,
// sub-figures and the sheet together in file order, from 1.
template <typename TRecord>
struct tagSXFASSEMBLY {
    TRecord record;
    int code = 0;
    std::vector<tagSXFFEATURE> features;
};

using tagSXFSHEET = tagSXFASSEMBLY<tagSXFSHEETREC>;
using tagSXFSUBFIGURE = tagSXFASSEMBLY<tagSXFSUBFIGUREREC>;
using tagSXFCOMPOSITE = tagSXFASSEMBLY<tagSXFCURVEREC>;

// A whole parsed file.
struct tagSXFMODEL {
    tagSXFHEADER header;
    tagSXFTABLES tables;
    std::optional<tagSXFSHEET> sheet;
    std::vector<tagSXFSUBFIGURE> subfigures;  // file order, unique names
    std::vector<tagSXFCOMPOSITE> composites;  // file order
};
