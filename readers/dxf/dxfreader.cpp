// DXF reader entry: the encoding, the palette, and the walk over the sections in their order.
#include "dxfreader.h"

#include "base/textcodec.h"
#include "readers/common/loadguard.h"
#include "readers/common/standardpalette.h"
#include "readers/dxf/dxfentities.h"
#include "readers/dxf/dxffile.h"
#include "readers/dxf/dxfsections.h"

namespace {

enum : int {
    kWalkEof = 0,
    kWalkSection = 2,
    kWalkEndSec = 3,
    kWalkOther = 40,
};

enum : int {
    kSectionNone = 1,
    kSectionHeader = 6,
    kSectionTables = 7,
    kSectionBlocks = 8,
    kSectionEntities = 9,
    kSectionObjects = 10,
    kSectionClasses = 39,
};

int ClassifyWalk(const std::string& value)
{
    if (value == "ENDSEC")
        return kWalkEndSec;
    if (value == "SECTION")
        return kWalkSection;
    // The end of the input reads as a group 0 without a value.
    if (value == "EOF" || value.empty())
        return kWalkEof;
    return kWalkOther;
}

int ClassifySectionName(const std::string& name)
{
    struct tabSECTIONNAME {
        const char* name;
        int section;
    };
    static constexpr tabSECTIONNAME kNames[] = {
        {"HEADER", kSectionHeader},     {"TABLES", kSectionTables},   {"BLOCKS", kSectionBlocks},
        {"ENTITIES", kSectionEntities}, {"OBJECTS", kSectionObjects}, {"CLASSES", kSectionClasses},
    };
    for (const tabSECTIONNAME& row : kNames)
        if (name == row.name)
            return row.section;
    return kSectionNone;
}

void SkipToGroupZero(CDxfGroupReader& reader, tagDXFGROUP& group)
{
    do
        reader.Read(group);
    while (group.code != 0);
}

// Skips a section that is not read, up to the next group 0 the walk knows.
void SkipSection(CDxfGroupReader& reader, tagDXFGROUP& group)
{
    for (;;) {
        reader.Read(group);
        if (group.code == 0 && ClassifyWalk(group.value) != kWalkOther)
            return;
    }
}

// The section whose SECTION group is in group. False when the walk ends (OBJECTS).
bool NextSection(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, int& lastSection)
{
    reader.Read(group);
    const int section = group.code == 2 ? ClassifySectionName(group.value) : kSectionNone;
    if (section <= lastSection || section == kSectionClasses) {
        SkipSection(reader, group);
        return true;
    }
    switch (section) {
    case kSectionHeader:
        ReadDxfHeader(reader, group, state);
        break;
    case kSectionTables:
        ReadDxfTables(reader, group, state);
        break;
    case kSectionBlocks:
        ReadDxfBlocks(reader, group, state);
        break;
    case kSectionEntities:
        ReadDxfEntities(reader, group, state, tagDXFXFORM{}, nullptr);
        break;
    default:
        return false;  // OBJECTS: nothing after it is read
    }
    lastSection = section;
    return true;
}

// Returns whether the file had a section at all.
bool WalkSections(CDxfGroupReader& reader, tagDXFSTATE& state)
{
    tagDXFGROUP group;
    reader.Read(group);
    // A comment before the first section names the program that wrote the file.
    if (group.code == 999)
        state.store.m_strTitle = DecodeDxfValue(state, group.value);
    while (group.code != 0)
        reader.Read(group);
    bool sawSection = false;
    int lastSection = kSectionNone;
    int cls = ClassifyWalk(group.value);
    while (cls != kWalkEof) {
        if (cls == kWalkSection) {
            sawSection = true;
            if (!NextSection(reader, group, state, lastSection))
                break;
        } else {
            while (cls == kWalkOther) {
                SkipToGroupZero(reader, group);
                cls = ClassifyWalk(group.value);
            }
        }
        cls = ClassifyWalk(group.value);
        if (cls == kWalkEndSec) {
            SkipToGroupZero(reader, group);
            cls = ClassifyWalk(group.value);
        }
    }
    return sawSection;
}

ELoadStatus ReadInto(CFileA& file, CDrawStore& store, tagDXFRESULT& result, tagLOADNOTES* notes)
{
    const EDxfEncoding encoding = DetectDxfEncoding(file);
    LoadStandardPalette(store);
    store.FixBackgroundColours();
    store.m_dScale = 1;
    tagDXFSTATE state(store, notes);
    state.bBinary = encoding != EDxfEncoding::Text;
    CDxfFileReader reader(file, encoding);
    // Without a single section the file is no DXF (or is damaged beyond use): it fails, so the
    // document shows the file's icon rather than an empty drawing.
    if (!WalkSections(reader, state))
        return ELoadStatus::BadSignature;
    if (reader.HasBadCode()) {
        AddNote(notes, "dxf.unknown-group-code");
        return ELoadStatus::BadValue;
    }
    result.bBinary = state.bBinary;
    result.bPaperSkipped = state.bPaperSkipped;
    return ELoadStatus::Ok;
}

}  // namespace

ELoadStatus ReadDxf(CFileA& file, CDrawStore& store, tagDXFRESULT& result, tagLOADNOTES* notes)
{
    result = {};
    if (!file.IsOpen())
        return ELoadStatus::OpenFailed;
    return LoadGuarded(file, store, [&](CDrawStore& local) { return ReadInto(file, local, result, notes); });
}
