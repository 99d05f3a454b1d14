// DXF groups: a group code and its value, read from a file (text or binary) or replayed from a
// block's stored lines, and the groups of one entity with their lookups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kDxfValueMax = 1024;  // longer value lines are cut

struct tagDXFGROUP {
    int code = 0;
    std::string value;  // raw bytes as in the file (binary numbers: their text form, below)
    double number = 0;  // codes 10 to 59 (and the other real ranges): the value as a number
    int32_t integer = 0;  // codes 60 to 99 (and the other integer ranges; 64-bit ones saturated)
};

// A source of groups. At the end of the input, or on a read error, Read gives code 0 with an
// empty value, so the end looks like a group 0 that matches nothing.
class CDxfGroupReader {
public:
    virtual ~CDxfGroupReader() = default;
    virtual void Read(tagDXFGROUP& group) = 0;
};

// Decimal conversions as the text form of a group is read: leading blanks allowed, trailing text
// ignored, no digits giving 0.
int ParseDxfInt(std::string_view text);
double ParseDxfDouble(std::string_view text);

// The form of a group's value by its code, as the binary form stores it; None for codes outside
// every range. Binary: chunks of bytes (a length byte, then the bytes), hexadecimal digits in
// the text form.
enum class EDxfValueKind { None, String, Binary, Real, Int8, Int16, Int32, Int64 };
EDxfValueKind GetDxfValueKind(int code);
// Fills number (real codes) or integer (integer codes) from the text in value; both 0 otherwise.
// Every text source calls it, so lookups never parse.
void DecodeDxfText(tagDXFGROUP& group);

// One entity's groups in file order, codes 0 to 999 except 100 to 109 (subclass markers and
// the like), which nothing reads.
class CDxfGroups {
public:
    void Clear() { m_vecGroups.clear(); }
    void Add(const tagDXFGROUP& group);
    const std::vector<tagDXFGROUP>& All() const { return m_vecGroups; }

    // The first group with the code, or null.
    const tagDXFGROUP* Find(int code) const;
    const std::string* String(int code) const;
    std::optional<double> Double(int code) const;
    std::optional<int32_t> Int(int code) const;
    // Point i: the first group 10 + i and the first group 20 + i; both must be present.
    std::optional<std::pair<double, double>> Point(int i) const;

private:
    std::vector<tagDXFGROUP> m_vecGroups;
};
