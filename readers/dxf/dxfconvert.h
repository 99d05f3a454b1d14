// What the entity conversions and the block replays share: one entity being converted with its
// groups, resolved attributes and placement, and the helpers that append its store records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/geometry.h"
#include "readers/dxf/dxfentities.h"
#include "readers/dxf/dxfgroup.h"
#include "readers/dxf/dxfstate.h"

// Entity classes by the value of their group 0; below 4 ends a section, below 13 a block.
enum : int {
    kDxfEof = 0,
    kDxfSection = 2,
    kDxfEndSec = 3,
    kDxfBlock = 11,
    kDxfEndBlk = 12,
    kDxfLine = 18,
    kDxfCircle = 19,
    kDxfArc = 20,
    kDxfTrace = 21,
    kDxfSolid = 22,
    kDxfText = 23,
    kDxfHatch = 24,
    kDxf3dLine = 25,
    kDxf3dFace = 26,
    kDxfDimension = 27,
    kDxfInsert = 28,
    kDxfPolyline = 29,
    kDxfVertex = 30,
    kDxfEllipse = 31,
    kDxfMLine = 32,
    kDxfMText = 33,
    kDxfLeader = 34,
    kDxfSpline = 35,
    kDxfLwPolyline = 36,
    kDxfAttrib = 37,
    kDxfSeqEnd = 38,
    kDxfShapeOrAttDef = 39,
    kDxfOther = 40,
};

// The end of the input reads as a group 0 with an empty value: it ends the section like "EOF".
int ClassifyDxfEntity(std::string_view name);

enum class EDxfExtrusion {
    Up,        // absent or (0, 0, 1)
    Down,      // (0, 0, -1): the entity is drawn mirrored in x
    Tilted,    // any other direction: the plane is seen from above
    Invalid,   // zero length or not a number: not drawn
};
struct tagDXFEXTRUSION {
    EDxfExtrusion kind = EDxfExtrusion::Up;
    double x = 0;  // the unit normal
    double y = 0;
    double z = 1;
};
tagDXFEXTRUSION ClassifyExtrusion(const CDxfGroups& groups);
// The arbitrary axis algorithm: the plane's x and y axes for the unit normal, projected on the
// XY plane, and the projected offset of the elevation z, into xform's tilted fields.
void SetTiltedPlane(const tagDXFEXTRUSION& normal, double elevation, tagDXFXFORM& xform);
// Whether the entity's own coordinates lie in its extrusion's plane (circles, texts, 2D
// polylines ...), not in world coordinates (lines, ellipses, splines ...).
bool HasObjectCoordinates(int cls);

// Reads the groups of the current entity (group holds its group 0) up to the next group 0.
void ReadEntityGroups(CDxfGroupReader& reader, tagDXFGROUP& group, CDxfGroups& groups);
void SkipEntity(CDxfGroupReader& reader, tagDXFGROUP& group);
// The note of an entity class the viewer does not draw.
void NoteUnsupported(tagLOADNOTES* notes, std::string_view name);

// Limits on what block references can produce, shared by every replay of one ENTITIES section.
constexpr int kMaxReplayDepth = 32;
constexpr long kMaxInsertReplays = 10000;
constexpr size_t kMaxReplayWeight = 4000000;  // records plus polyline points in the store
constexpr size_t kMaxReplayLines = 20000000;

// Records plus polyline points: a tessellated ellipse weighs up to 182.
size_t StoreWeight(const CDrawStore& store);

struct tagDXFREPLAYBUDGET {
    size_t lines = 0;  // block lines read by replays so far
};

struct tagDXFENTITY {
    tagDXFENTITY(tagDXFSTATE& s, CDxfGroupReader& r, tagDXFGROUP& g, const tagDXFXFORM& x, const tagDXFINSERT* i,
                 tagDXFREPLAYBUDGET& b)
        : state(s), reader(r), group(g), outer(x), insert(i), budget(b)
    {
    }

    tagDXFSTATE& state;
    CDxfGroupReader& reader;
    tagDXFGROUP& group;         // after the attributes: the group 0 of the next entity
    const tagDXFXFORM& outer;   // the placement as passed in
    const tagDXFINSERT* insert;  // null outside a replay
    tagDXFREPLAYBUDGET& budget;

    CDxfGroups groups;
    tagDXFXFORM xform;          // the entity's placement: scale x negated for a downward extrusion
    bool bMirrored = false;     // a downward extrusion of an entity in its own coordinates
    tagDXFEXTRUSION extrusion;
    size_t layer = 0;
    int aci = 7;                // DXF colour number after the rules
    uint8_t colour = 0;         // palette index
    uint8_t lineStyle = 0;

    std::vector<tagSEGMENT> straight;  // segments of the polyline being converted
    std::vector<tagARC> arcs;
    std::vector<tagBPOINT> scratch;
};

// Reads the entity's groups and resolves layer, colour, line style and extrusion; false when the
// entity is not drawn (paper space, no layer, an unusable extrusion).
bool ReadEntityAttributes(tagDXFENTITY& e, int cls);
// The same for groups already read into e.groups.
bool ResolveEntityAttributes(tagDXFENTITY& e, int cls);

tagBPOINT PlacePoint(const tagDXFXFORM& xform, tagBPOINT p);
tagBPOINT PlaceVector(const tagDXFXFORM& xform, tagBPOINT v);  // without the origin
// The arc turned around as the placement's negative scales mirror it.
void MirrorArc(const tagDXFXFORM& xform, double& start, double sweep);

void AddLineRecord(tagDXFENTITY& e, tagBPOINT p1, tagBPOINT p2);
// A placed arc; tessellated as an elliptic arc when the scales differ.
void AddArcRecord(tagDXFENTITY& e, tagBPOINT centre, double radius, double start, double sweep);
// An arc of the entity's own (tilted) plane, unplaced: drawn as the ellipse the placement makes
// of it. start and sweep in degrees, counterclockwise in the plane.
void AddPlaneArc(tagDXFENTITY& e, tagBPOINT centre, double radius, double start, double sweep);
// The ellipse centre + u cos t + v sin t for t from start to start + sweep (degrees), already
// placed, as one polyline.
void AddConjugateEllipse(tagDXFENTITY& e, tagBPOINT centre, tagBPOINT u, tagBPOINT v, double start, double sweep);
// A segment in object coordinates, straight or bulged, into the polyline's lists.
void AddSegment(tagDXFENTITY& e, tagBPOINT p1, tagBPOINT p2, std::optional<double> bulge);
void FlushPolyline(tagDXFENTITY& e, bool closed);
// A filled polygon of points of the entity's plane, placed; nothing for fewer than three.
void AddPlaneFill(tagDXFENTITY& e, std::vector<tagBPOINT>& points);

void ConvertPolyline(tagDXFENTITY& e);
void ConvertLwPolyline(tagDXFENTITY& e);
// A placed text of the entity's colour with the style of its height; nothing for an empty text
// or one too small to draw.
void AppendText(tagDXFENTITY& e, tagBPOINT at, double height, double angle, bool vertical, std::string text,
                uint8_t hAlign, uint8_t vAlign, double linePitch, double widthFactor = 1);
// Objects of other applications drawn by their proxy graphics (group 92 or 160, then 310 chunks);
// nothing when they carry none.
void ConvertProxyGraphics(tagDXFENTITY& e);
// Whether the entity's groups hold proxy graphics.
bool HasProxyGraphics(const CDxfGroups& groups);
void ConvertHatch(tagDXFENTITY& e);
void ConvertText(tagDXFENTITY& e);
void ConvertMText(tagDXFENTITY& e);
void ReplayInsert(tagDXFENTITY& e);
void ReplayDimension(tagDXFENTITY& e);

// Text of groups 1 and 3 by DecodeDxfValue; \U+XXXX, the %% codes and the caret codes decoded.
std::string DecodeDxfString(const tagDXFSTATE& state, std::string_view raw);
// Half-width and full-width spaces at the end removed.
std::string StripTrailingBlanks(std::string text);
// MTEXT formatting codes removed, \P as CR LF; hasBreak tells whether a paragraph break is left.
std::string StripMTextCodes(std::string_view text, bool& hasBreak);
// The text style of a text whose capitals are h tall under the placement, its characters widened
// by the width factor (0.01 to 100; others 1); nullopt when the text is too small to draw. The
// style's height is the character cell, 1.5625 times the capitals.
std::optional<uint8_t> TextStyleFor(CDrawStore& store, double h, const tagDXFXFORM& xform, uint8_t kind,
                                    double widthFactor = 1);
