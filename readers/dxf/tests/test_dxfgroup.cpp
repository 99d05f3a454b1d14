// Decimal conversions, value kinds by code, group lookups and the state's name tables.
#include <gtest/gtest.h>

#include "readers/dxf/dxfgroup.h"
#include "readers/dxf/dxfstate.h"

namespace {

// Checks the small conversions and lookups that the readers build on, without any file. Group
// makes a group the way text input does, setting code and value and letting DecodeDxfText fill in
// the numbers, so the CDxfGroups lookups are tested on decoded groups. The state tests build a
// tagDXFSTATE over an empty store and query its layer, line type and vertical style tables. These
// tables differ in how they match: exact names for layers, vertical styles and the drawing's own
// line types, any case for built-in line types.
tagDXFGROUP Group(int code, const std::string& value)
{
    tagDXFGROUP group;
    group.code = code;
    group.value = value;
    DecodeDxfText(group);
    return group;
}

TEST(DxfGroup, ParseInt)
{
    // Leading blanks and tabs are skipped, then a sign and digits are taken up to the first other
    // character. Text without digits gives 0, a lone minus included. Numbers out of range stop at
    // the limits of int instead of wrapping round.
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"0", 0},          {"  10", 10},        {"\t-5", -5},      {"+7", 7},          {"62abc", 62},
        {"", 0},           {"abc", 0},          {"  ", 0},         {"-", 0},           {"99999999999999", INT_MAX},
        {"-99999999999999", INT_MIN},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParseDxfInt(row.text), row.value) << '"' << row.text << '"';
}

TEST(DxfGroup, ParseDouble)
{
    // Overflow differs from the integer case: 1e999 gives 0, not the largest double, so no
    // infinity gets into the coordinates.
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"1.5", 1.5}, {"  -2.25", -2.25}, {"+3", 3}, {"1e3", 1000}, {"12.5xyz", 12.5},
        {".5", 0.5},  {"", 0},            {"x", 0},  {"1e999", 0},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(ParseDxfDouble(row.text), row.value) << '"' << row.text << '"';
}

TEST(DxfGroup, ValueKindByCode)
{
    // Rows sit mostly at the edges of ranges, where an off-by-one would show: 79 is an Int16 but
    // 80 has no kind, 481 is a string but 482 is not. In binary input the kind decides how many
    // bytes a value takes, so a wrong one would shift everything read after it.
    const struct {
        int code;
        EDxfValueKind kind;
    } rows[] = {
        {0, EDxfValueKind::String},    {9, EDxfValueKind::String},   {10, EDxfValueKind::Real},
        {59, EDxfValueKind::Real},     {60, EDxfValueKind::Int16},   {79, EDxfValueKind::Int16},
        {80, EDxfValueKind::None},     {90, EDxfValueKind::Int32},   {105, EDxfValueKind::String},
        {106, EDxfValueKind::None},    {150, EDxfValueKind::None},   {160, EDxfValueKind::Int64},
        {169, EDxfValueKind::Int64},   {180, EDxfValueKind::None},   {210, EDxfValueKind::Real},
        {290, EDxfValueKind::Int8},    {330, EDxfValueKind::String}, {310, EDxfValueKind::Binary},
        {400, EDxfValueKind::Int16},   {409, EDxfValueKind::Int16},  {410, EDxfValueKind::String},
        {420, EDxfValueKind::Int32},   {430, EDxfValueKind::String}, {440, EDxfValueKind::Int32},
        {459, EDxfValueKind::Int32},   {460, EDxfValueKind::Real},   {469, EDxfValueKind::Real},
        {470, EDxfValueKind::String},  {481, EDxfValueKind::String}, {482, EDxfValueKind::None},
        {998, EDxfValueKind::None},    {1004, EDxfValueKind::Binary}, {1005, EDxfValueKind::String},
        {999, EDxfValueKind::String},  {1040, EDxfValueKind::Real},  {1070, EDxfValueKind::Int16},
        {1071, EDxfValueKind::Int32},  {1072, EDxfValueKind::None},
        {-1, EDxfValueKind::None},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GetDxfValueKind(row.code), row.kind) << row.code;
}

TEST(DxfGroup, LookupsTakeTheFirstGroupAndSkipMarkers)
{
    CDxfGroups groups;
    // Code 10 appears twice on purpose. Both groups are stored, which makes 8 - 2 = 6, and the
    // lookup returns 1.5 from the first, not 9.
    for (const tagDXFGROUP& g : {Group(0, "LINE"), Group(100, "AcDbLine"), Group(8, "A"), Group(10, " 1.5"),
                                 Group(20, "2"), Group(10, "9"), Group(62, "  -3"), Group(1000, "x")})
        groups.Add(g);
    EXPECT_EQ(groups.All().size(), 6u);  // 100 and 1000 are not kept
    EXPECT_EQ(*groups.String(8), "A");
    EXPECT_EQ(groups.String(100), nullptr);
    EXPECT_DOUBLE_EQ(*groups.Double(10), 1.5);
    EXPECT_EQ(*groups.Int(62), -3);
    EXPECT_FALSE(groups.Int(70).has_value());
    // The argument is added to 10 and 20: Point(0) pairs those two codes, and Point(1) would need
    // 11 and 21, which are absent.
    ASSERT_TRUE(groups.Point(0).has_value());
    EXPECT_DOUBLE_EQ(groups.Point(0)->second, 2);
    EXPECT_FALSE(groups.Point(1).has_value());
    groups.Clear();
    EXPECT_EQ(groups.Find(0), nullptr);
}

TEST(DxfState, GetLayerSearchesExactlyAndAppends)
{
    CDrawStore store;
    tagDXFSTATE state(store, nullptr);
    EXPECT_EQ(GetLayer(state, "0"), 0u);
    // An unknown name is appended and its new index returned, so asking for "Walls" again gives 1,
    // while "walls" differs in case and becomes a layer of its own. The empty name is treated like
    // any other.
    EXPECT_EQ(GetLayer(state, "Walls"), 1u);
    EXPECT_EQ(GetLayer(state, "walls"), 2u);
    EXPECT_EQ(GetLayer(state, "Walls"), 1u);
    EXPECT_EQ(GetLayer(state, ""), 3u);
    ASSERT_EQ(state.layers.size(), 4u);
    // A layer created by lookup gets colour 7 and the continuous style.
    EXPECT_EQ(state.layers[3].colour, 7);
    EXPECT_EQ(state.layers[3].lineStyle, 0);
}

TEST(DxfState, LineTypeNames)
{
    CDrawStore store;
    tagDXFSTATE state(store, nullptr);
    tagDXFLTYPE own;
    own.name = "MyDash";
    own.style = 9;
    state.lineTypes.push_back(own);
    // The drawing's own MyDash is found in its exact spelling, and MYDASH falls back to 0.
    // Built-in names match in any case but as a whole, so "CENTER," with its comma is unknown.
    // Since 0 is also Continuous, a name that is not found is drawn as a continuous line.
    const struct {
        const char* name;
        uint8_t style;
    } rows[] = {
        {"Continuous", 0}, {"dot", 1},       {"HIDDEN2", 2},      {"Hidden", 3},    {"DashDot", 4},
        {"Center", 5},     {"center", 5},    {"DIVIDE", 6},       {"PHANTOM", 7},   {"DASHDOT2", 8},
        {"DIVIDE2", 9},    {"BODRER", 10},   {"ACAD_ISO11W100", 10}, {"acad_iso13w100", 11},
        {"ACAD_ISO06W100", 12}, {"ACAD_ISO14W100", 13}, {"ACAD_ISO15W100", 14},
        {"MyDash", 9},     {"MYDASH", 0},    {"Unknown", 0},      {"", 0},          {"CENTER,", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LineTypeIndex(state, row.name), row.style) << row.name;
}

TEST(DxfState, VerticalStyleFromTheEnd)
{
    CDrawStore store;
    tagDXFSTATE state(store, nullptr);
    // Two entries share a name, and the search from the end returns the one added last.
    state.verticalStyles.push_back({kDxfVerticalByFont, "V"});
    state.verticalStyles.push_back({kDxfVerticalByFlags, "V"});
    const tagDXFVERTICALSTYLE* style = FindVerticalStyle(state, "V");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->kind, kDxfVerticalByFlags);
    EXPECT_EQ(FindVerticalStyle(state, "v"), nullptr);
}

}  // namespace
