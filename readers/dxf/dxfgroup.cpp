// Decimal conversions of group values and the lookups over one entity's groups.
#include "dxfgroup.h"

#include <charconv>
#include <climits>

namespace {

// Gives the groups of a DXF file their types and answers lookups over one entity's groups.
// GetDxfValueKind maps a code to the form of its value, and DecodeDxfText uses it to fill number
// or integer from the text by the two parsers. CDxfGroups then keeps the groups in file order,
// without those IsKept refuses, and its typed lookups go through Find, which returns the first
// match.
size_t SkipBlanks(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

// Drops codes 100 to 109, such as subclass markers, and extended data from 1000 up, so a lookup of
// those codes finds nothing even if the file had them.
bool IsKept(int code)
{
    return code >= 0 && code <= 999 && !(code >= 100 && code <= 109);
}

}  // namespace

// Reads up to the first character that is no digit: "12a" gives 12, and text without digits gives
// 0.
int ParseDxfInt(std::string_view text)
{
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Saturate instead of overflowing: a code or a count past the int range is garbage anyway.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits are consumed but no longer added once value passes INT_MAX, so it stays below
        // about 2.2e10 and cannot overflow. "-2147483648" reaches 2147483648 before the sign is
        // applied and comes out as exactly INT_MIN.
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double ParseDxfDouble(std::string_view text)
{
    size_t i = SkipBlanks(text);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are skipped here. It
    // ignores the locale, so the decimal separator is a point on any system.
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0;
    const std::from_chars_result result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc())
        return 0;
    return value;
}

void DecodeDxfText(tagDXFGROUP& group)
{
    // Both are reset because readers reuse the group; otherwise a string group would carry the
    // number of the one before it. The text in value is kept as read.
    group.number = 0;
    group.integer = 0;
    switch (GetDxfValueKind(group.code)) {
    case EDxfValueKind::Real:
        group.number = ParseDxfDouble(group.value);
        break;
    case EDxfValueKind::Int8:
    case EDxfValueKind::Int16:
    case EDxfValueKind::Int32:
    case EDxfValueKind::Int64:
        group.integer = ParseDxfInt(group.value);
        break;
    case EDxfValueKind::String:
    case EDxfValueKind::Binary:
    case EDxfValueKind::None:
        break;
    }
}

EDxfValueKind GetDxfValueKind(int code)
{
    // Bounds are inclusive and the ranges do not overlap. In the binary form the kind also decides
    // how many bytes are read, so a wrong row would shift the groups that follow.
    struct tabRANGE {
        int first;
        int last;
        EDxfValueKind kind;
    };
    // Every range of the DXF reference; a code outside them all has no known form.
    static constexpr tabRANGE kRanges[] = {
        {0, 9, EDxfValueKind::String},       {10, 59, EDxfValueKind::Real},
        {60, 79, EDxfValueKind::Int16},      {90, 99, EDxfValueKind::Int32},
        {100, 105, EDxfValueKind::String},   {110, 149, EDxfValueKind::Real},
        {160, 169, EDxfValueKind::Int64},    {170, 179, EDxfValueKind::Int16},
        {210, 239, EDxfValueKind::Real},     {270, 289, EDxfValueKind::Int16},
        {290, 299, EDxfValueKind::Int8},     {300, 309, EDxfValueKind::String},
        {310, 319, EDxfValueKind::Binary},   {320, 369, EDxfValueKind::String},
        {370, 389, EDxfValueKind::Int16},    {390, 399, EDxfValueKind::String},
        {400, 409, EDxfValueKind::Int16},    {410, 419, EDxfValueKind::String},
        {420, 429, EDxfValueKind::Int32},    {430, 439, EDxfValueKind::String},
        {440, 459, EDxfValueKind::Int32},    {460, 469, EDxfValueKind::Real},
        {470, 479, EDxfValueKind::String},   {480, 481, EDxfValueKind::String},
        {999, 1003, EDxfValueKind::String},  {1004, 1004, EDxfValueKind::Binary},
        {1005, 1009, EDxfValueKind::String}, {1010, 1059, EDxfValueKind::Real},
        {1060, 1070, EDxfValueKind::Int16},  {1071, 1071, EDxfValueKind::Int32},
    };
    for (const tabRANGE& row : kRanges)
        if (code >= row.first && code <= row.last)
            return row.kind;
    // Gaps such as 80 to 89 end here, and so do negative codes; the file reader takes None as the
    // end of the input.
    return EDxfValueKind::None;
}

void CDxfGroups::Add(const tagDXFGROUP& group)
{
    if (IsKept(group.code))
        m_vecGroups.push_back(group);
}

const tagDXFGROUP* CDxfGroups::Find(int code) const
{
    // Repeated codes, such as a spline's knots in group 40, need a walk over All() instead. The
    // pointer goes into the vector, so a later Add may invalidate it.
    for (const tagDXFGROUP& group : m_vecGroups)
        if (group.code == code)
            return &group;
    return nullptr;
}

const std::string* CDxfGroups::String(int code) const
{
    const tagDXFGROUP* group = Find(code);
    return group ? &group->value : nullptr;
}

std::optional<double> CDxfGroups::Double(int code) const
{
    const tagDXFGROUP* group = Find(code);
    if (!group)
        return std::nullopt;
    // Asking by the wrong kind gives 0, not nullopt: Double(70) finds the group, but its value is
    // in integer. The same holds for Int on a real group.
    return group->number;
}

std::optional<int32_t> CDxfGroups::Int(int code) const
{
    const tagDXFGROUP* group = Find(code);
    if (!group)
        return std::nullopt;
    return group->integer;
}

std::optional<std::pair<double, double>> CDxfGroups::Point(int i) const
{
    // Point 1 is groups 11 and 21. The z of groups 30 and up is left out; callers that need it
    // read it themselves.
    const std::optional<double> x = Double(10 + i);
    const std::optional<double> y = Double(20 + i);
    if (!x || !y)
        return std::nullopt;
    return std::make_pair(*x, *y);
}
