// The HEADER section ($ACADVER and a leading comment) and the TABLES section (layers, line
// types, text styles, registered applications).
#include "dxfsections.h"

#include <cmath>

#include "base/asciitext.h"
#include "base/textcodec.h"
#include "model/linestyles.h"

namespace {

// Gathers groups into entries and turns them into store texts and the lookup tables of the shared
// state. The readers work one entry ahead: an entry ends at the next group 0, which stays in group
// for whatever runs next. The order of the classes steers the walk: values up to kTabEndSec end
// the section, values up to kTabEndTab stop a skip, and records and unknown names lie above both.
// ReadDxfTables drives the tables through ReadTable, whose record loops return the class they
// stopped at. A layer resolves its line type at once, so it finds only custom line types read
// before it.
enum : int {
    kTabEof = 0,
    kTabSection = 2,
    kTabEndSec = 3,
    kTabTable = 4,
    kTabEndTab = 5,
    kTabLayer = 13,
    kTabLType = 14,
    kTabStyle = 15,
    kTabAppId = 17,
    kTabOther = 40,
};

// Matches the exact spelling, case included. An unknown name gets the highest class, so
// SkipEntriesAbove passes over it instead of stopping.
int ClassifyTableEntry(const std::string& name)
{
    struct tabENTRYNAME {
        const char* name;
        int cls;
    };
    static constexpr tabENTRYNAME kNames[] = {
        {"LAYER", kTabLayer},     {"LTYPE", kTabLType},   {"STYLE", kTabStyle},
        {"APPID", kTabAppId},     {"ENDTAB", kTabEndTab}, {"TABLE", kTabTable},
        {"ENDSEC", kTabEndSec},   {"SECTION", kTabSection}, {"EOF", kTabEof},
    };
    // The end of the input reads as a group 0 without a name.
    if (name.empty())
        return kTabEof;
    for (const tabENTRYNAME& row : kNames)
        if (name == row.name)
            return row.cls;
    return kTabOther;
}

// The groups of the entry whose group 0 is in group, up to the next group 0, left in group.
void ReadEntry(CDxfGroupReader& reader, tagDXFGROUP& group, CDxfGroups& groups)
{
    groups.Clear();
    // The entry's own group 0 is still in group, so it has to be stored before the first read;
    // testing first would end the loop at once.
    do {
        groups.Add(group);
        reader.Read(group);
    } while (group.code != 0);
}

void SkipEntry(CDxfGroupReader& reader, tagDXFGROUP& group)
{
    do
        reader.Read(group);
    while (group.code != 0);
}

// Skips entries while their class is above minClass; returns the class of the one it stops at.
int SkipEntriesAbove(CDxfGroupReader& reader, tagDXFGROUP& group, int cls, int minClass)
{
    // With kTabEndTab as minClass this stops at ENDTAB, but also at TABLE, ENDSEC, SECTION or the
    // end, so a table without its ENDTAB can't swallow what follows.
    while (cls > minClass) {
        SkipEntry(reader, group);
        cls = ClassifyTableEntry(group.value);
    }
    return cls;
}

int ReadLayers(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, int cls)
{
    CDxfGroups groups;
    while (cls == kTabLayer) {
        ReadEntry(reader, group, groups);
        // Classified before the name is checked, so leaving the loop early still returns the class
        // of the entry now in group. ReadDxfTables then skips the remaining layers.
        cls = ClassifyTableEntry(group.value);
        const std::string* name = groups.String(2);
        if (!name)
            break;
        // A repeated name updates the same record, and a group missing from the later entry leaves
        // the earlier value in place.
        tagDXFLAYER& layer = state.layers[GetLayer(state, *name)];
        // A negative colour marks a layer that is off; it keeps the default.
        if (const std::optional<int32_t> colour = groups.Int(62); colour && *colour >= 1 && *colour <= 255)
            layer.colour = static_cast<uint8_t>(*colour);
        if (const std::string* lineType = groups.String(6))
            layer.lineStyle = LineTypeIndex(state, *lineType);
    }
    return cls;
}

// Sums positive lengths as dashes and the rest as gaps; a zero length adds nothing to either.
// Lengths 6, -1, 0, -1 give 6 / 2 = 3. Must stay the same measure as in ReadLineTypes, because
// NearestBuiltInStyle compares the two.
double BuiltInRatio(const tabLINESTYLE& style)
{
    double dashes = 0;
    double gaps = 0;
    for (int i = 0; i < style.count; ++i) {
        if (style.lengths[i] > 0)
            dashes += style.lengths[i];
        else
            gaps -= style.lengths[i];
    }
    return gaps > 0 ? dashes / gaps : 0;
}

// Picks the style with the same element count and the closest dash ratio. For a ratio of 2, a
// candidate with 1.5 beats one with 3, the distances being 0.5 and 1. On a tie the lower index
// stays, and without a matching count the result is 0, the continuous line.
uint8_t NearestBuiltInStyle(const tagDXFLTYPE& lineType)
{
    if (lineType.elements == 0)
        return 0;
    if (lineType.elements > 10)
        return kLineStyleCount - 1;
    uint8_t best = 0;
    double bestDistance = 0;
    for (int s = 1; s < kLineStyleCount; ++s) {
        if (tabLineStyles[s].count != lineType.elements)
            continue;
        const double distance = std::fabs(BuiltInRatio(tabLineStyles[s]) - lineType.dashRatio);
        // The loop starts at 1, so best == 0 can only mean that no candidate has been taken yet
        // and bestDistance is not set.
        if (best == 0 || distance < bestDistance) {
            best = static_cast<uint8_t>(s);
            bestDistance = distance;
        }
    }
    return best;
}

int ReadLineTypes(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, int cls)
{
    CDxfGroups groups;
    while (cls == kTabLType) {
        ReadEntry(reader, group, groups);
        cls = ClassifyTableEntry(group.value);
        double dashes = 0;
        double gaps = 0;
        for (const tagDXFGROUP& g : groups.All()) {
            if (g.code != 49)
                continue;
            if (g.number > 0)
                dashes += g.number;
            else
                gaps -= g.number;
        }
        const std::string* name = groups.String(2);
        // Names the built-in lists already hold are left out, since LineTypeIndex looks there
        // first and would not reach the record. The class was updated above, so continue moves on
        // to the next entry.
        if (!name || EqualsIgnoringCase(*name, "BYBLOCK") || EqualsIgnoringCase(*name, "BYLAYER") || BuiltInLineStyle(*name) >= 0)
            continue;
        bool known = false;
        for (const tagDXFLTYPE& existing : state.lineTypes)
            known = known || existing.name == *name;
        // The first record of a name wins here, unlike text styles, where GetStyleWidthFactor
        // finds the last one.
        if (known)
            continue;
        tagDXFLTYPE lineType;
        lineType.name = *name;
        lineType.elements = groups.Int(73).value_or(0);
        lineType.dashRatio = gaps > 0 ? dashes / gaps : 0;
        state.lineTypes.push_back(std::move(lineType));
    }
    // Until this pass a record's style is the default 0, so LineTypeIndex gives useful answers for
    // custom names only once the table has been read.
    for (tagDXFLTYPE& lineType : state.lineTypes)
        lineType.style = NearestBuiltInStyle(lineType);
    return cls;
}

// A STYLE table longer than this keeps the width factors of its first rows.
constexpr size_t kMaxTextStyleRows = 4096;

int ReadStyles(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, int cls)
{
    CDxfGroups groups;
    while (cls == kTabStyle) {
        ReadEntry(reader, group, groups);
        cls = ClassifyTableEntry(group.value);
        const std::optional<int32_t> flags = groups.Int(70);
        const std::string* name = groups.String(2);
        // Stored ahead of the flags check, so a style without group 70 still supplies its width
        // factor. The limit covers this table only; vertical styles are still collected past it.
        if (name && state.textStyles.size() < kMaxTextStyleRows)
            state.textStyles.push_back({*name, groups.Double(41).value_or(1)});
        if (!flags || !name)
            continue;
        int32_t kind;
        // The flag goes before the font name: a style with both is kDxfVerticalByFlags, the kind
        // for which the text conversion also turns the angle by -90.
        if (*flags & 4) {
            kind = kDxfVerticalByFlags;
        } else if (const std::string* font = groups.String(3); font && !font->empty() && (*font)[0] == '@') {
            kind = kDxfVerticalByFont;
        } else {
            continue;
        }
        if (!FindVerticalStyle(state, *name))
            state.verticalStyles.push_back({kind, *name});
    }
    return cls;
}

// Only the first record is used; the others are skipped. Its name becomes the originator and is
// joined to the comment, which the header set to the version: "AC1015" and "ACAD" give
// "AC1015/ACAD".
int ReadAppIds(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state, int cls)
{
    CDxfGroups groups;
    ReadEntry(reader, group, groups);
    if (const std::string* name = groups.String(2)) {
        std::string originator = DecodeDxfValue(state, *name);
        CDrawStore& store = state.store;
        if (!store.m_strComment.empty())
            store.m_strComment.push_back('/');
        // Has to come before the move below, which gives the string away.
        store.m_strComment += originator;
        store.m_strOriginator = std::move(originator);
    }
    cls = ClassifyTableEntry(group.value);
    while (cls == kTabAppId) {
        SkipEntry(reader, group);
        cls = ClassifyTableEntry(group.value);
    }
    return cls;
}

// One table from its TABLE entry in group; returns the class of the entry after its records.
int ReadTable(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state)
{
    CDxfGroups header;
    ReadEntry(reader, group, header);
    const int cls = ClassifyTableEntry(group.value);
    // Group 2 only has to be present; the class of the first record, not the table's name, selects
    // the reader. An empty table arrives here with ENDTAB and returns unchanged.
    if (!header.String(2))
        return SkipEntriesAbove(reader, group, cls, kTabEndTab);
    switch (cls) {
    case kTabLayer:
        return ReadLayers(reader, group, state, cls);
    case kTabLType:
        return ReadLineTypes(reader, group, state, cls);
    case kTabStyle:
        return ReadStyles(reader, group, state, cls);
    case kTabAppId:
        return ReadAppIds(reader, group, state, cls);
    default:
        return SkipEntriesAbove(reader, group, cls, kTabEndTab);
    }
}

// Code page 932 is what undeclared texts are read as already; a number iconv does not know
// leaves that rule too.
void SetCodePage(tagDXFSTATE& state, const std::string* value)
{
    const int number = value ? ParseDwgCodePage(*value) : 0;
    // Dropped first, so a later declaration replaces an earlier one even when it is 932,
    // unreadable or unknown to iconv.
    state.codePage.reset();
    if (number == 0 || number == 932)
        return;
    auto decoder = std::make_unique<CCodePageDecoder>(number);
    if (decoder->IsOpen())
        state.codePage = std::move(decoder);
    else
        AddNote(state.notes, "dxf.codepage-unknown");
}

}  // namespace

void ReadDxfHeader(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state)
{
    reader.Read(group);
    // No code page has been declared at this point, so the title is read as UTF-8 or code page
    // 932. It replaces a title taken from a comment before the section.
    if (group.code == 999)
        state.store.m_strTitle = DecodeDxfValue(state, group.value);
    while (group.code != 9 && group.code != 0)
        reader.Read(group);
    CDxfGroups groups;
    while (group.code == 9) {
        groups.Clear();
        do {
            groups.Add(group);
            reader.Read(group);
        } while (group.code != 9 && group.code != 0);
        // The loop above stores the group 9 first, so the name is present and can be dereferenced.
        const std::string& name = *groups.String(9);
        const std::string* value = groups.String(1);
        if (name == "$ACADVER" && value) {
            state.store.m_strVersion = Utf8OrCp932ToUtf8(*value);
            state.store.m_strComment = state.store.m_strVersion;
        } else if (name == "$DWGCODEPAGE") {
            SetCodePage(state, groups.String(3));
        }
    }
}

void ReadDxfTables(CDxfGroupReader& reader, tagDXFGROUP& group, tagDXFSTATE& state)
{
    while (group.code != 0)
        reader.Read(group);
    int cls = ClassifyTableEntry(group.value);
    // Each pass consumes at least one entry: a TABLE is read, an ENDTAB is stepped over, and
    // anything else is skipped. ENDSEC, SECTION or the end stays in group for the section walk.
    while (cls > kTabEndSec) {
        if (cls == kTabTable)
            cls = ReadTable(reader, group, state);
        cls = SkipEntriesAbove(reader, group, cls, kTabEndTab);
        if (cls == kTabEndTab) {
            SkipEntry(reader, group);
            cls = ClassifyTableEntry(group.value);
        }
    }
}
