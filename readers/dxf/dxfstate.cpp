// The reader state's tables: layers by name, line type names onto the built-in styles, vertical
// text styles.
#include "dxfstate.h"

#include <string_view>

#include "base/asciitext.h"
#include "base/textcodec.h"

namespace {

// Answers the name lookups that the table readers fill and the entity conversion asks, and decodes
// the file's text values. Line type names go through the fixed lists first and then through the
// table read from the file. Layers, vertical styles and text styles are searched from the back.
// Decoding depends on the code page the header declared, so values read before that declaration do
// without it.
struct tabDXFLINETYPENAMES {
    uint8_t style;
    std::string_view names;  // separated by ","
};

// Searched in this order; the first list holding the name (ignoring case) gives the style.
constexpr tabDXFLINETYPENAMES kBuiltInNames[] = {
    {0, "CONTINUOUS"},
    {1, "DOT,ACAD_ISO07W100"},
    {2, "DASHED2,HIDDEN2,ACAD_ISO02W100"},
    {3, "DASHED,HIDDEN,ACAD_ISO03W100"},
    {4, "DASHDOT,ACAD_ISO08W100"},
    {5, "DASHDOTX2,CENTER,ACAD_ISO04W100"},
    {6, "DIVIDE,ACAD_ISO09W100"},
    {7, "DIVIDEX2,PHANTOM,ACAD_ISO05W100"},
    {8, "DASHDOT2,ACAD_ISO10W100"},
    {9, "DIVIDE2,ACAD_ISO12W100"},
    {10, "BODRER,ACAD_ISO11W100"},
    {11, "ACAD_ISO13W100"},
    {12, "ACAD_ISO06W100"},
    {13, "ACAD_ISO14W100"},
    {14, "ACAD_ISO15W100"},
};

bool ListHolds(std::string_view list, std::string_view name)
{
    while (!list.empty()) {
        // Without a comma left, find returns npos and substr takes the whole rest, so the last
        // name is compared too.
        const size_t comma = list.find(',');
        if (EqualsIgnoringCase(list.substr(0, comma), name))
            return true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

int BuiltInLineStyle(std::string_view name)
{
    for (const tabDXFLINETYPENAMES& row : kBuiltInNames)
        if (ListHolds(row.names, name))
            return row.style;
    return -1;
}

// Returns an index because appending may move the records, which would leave a reference or
// pointer dangling.
size_t GetLayer(tagDXFSTATE& state, const std::string& name)
{
    // Testing before the decrement keeps the unsigned index from wrapping at 0 and handles an
    // empty table.
    for (size_t i = state.layers.size(); i-- > 0;)
        if (state.layers[i].name == name)
            return i;
    tagDXFLAYER layer;
    layer.name = name;
    state.layers.push_back(std::move(layer));
    return state.layers.size() - 1;
}

uint8_t LineTypeIndex(const tagDXFSTATE& state, const std::string& name)
{
    const int builtIn = BuiltInLineStyle(name);
    if (builtIn >= 0)
        return static_cast<uint8_t>(builtIn);
    for (const tagDXFLTYPE& lineType : state.lineTypes)
        if (lineType.name == name)
            return lineType.style;
    return 0;
}

// The pointer leads into the vector and holds only until the next style is appended.
const tagDXFVERTICALSTYLE* FindVerticalStyle(const tagDXFSTATE& state, const std::string& name)
{
    for (size_t i = state.verticalStyles.size(); i-- > 0;)
        if (state.verticalStyles[i].name == name)
            return &state.verticalStyles[i];
    return nullptr;
}

int ParseDwgCodePage(std::string_view value)
{
    constexpr std::string_view kPrefix = "ANSI_";
    // Leaves one to five digits after the prefix, so the number is at most 99999 and can't
    // overflow.
    if (value.size() <= kPrefix.size() || value.size() > kPrefix.size() + 5 ||
        !EqualsIgnoringCase(value.substr(0, kPrefix.size()), kPrefix))
        return 0;
    int number = 0;
    for (const char c : value.substr(kPrefix.size())) {
        if (c < '0' || c > '9')
            return 0;
        // "1252" builds up as 1, 12, 125, 1252.
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string DecodeDxfValue(const tagDXFSTATE& state, std::string_view raw)
{
    // Valid UTF-8, plain ASCII included, bypasses the decoder. A lone byte 0xE9 is not valid
    // UTF-8, so under ANSI_1252 it is decoded as "é".
    if (state.codePage && !IsValidUtf8(raw)) {
        std::string out;
        if (state.codePage->ToUtf8(raw, out))
            return out;
    }
    return Utf8OrCp932ToUtf8(raw);
}

double GetStyleWidthFactor(const tagDXFSTATE& state, const std::string& name)
{
    // Of several rows with one name the last one stored counts.
    for (auto it = state.textStyles.rbegin(); it != state.textStyles.rend(); ++it)
        if (it->name == name)
            return it->widthFactor;
    return 1;
}
