// The argument syntax of an SFC feature: quoted items found by walking code page 932
// characters, numbers with C-locale prefix semantics, number lists and strings.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "readers/sxf/sxfrecords.h"

// One quoted argument: the bytes between its quotes. escaped is set for a \'...\' string, whose
// "\\" pairs still stand for one backslash each.
struct tagSFCARG {
    std::string_view text;
    bool escaped = false;
};

// Appends the arguments of the text after a feature's "(" in order. Only quoted items count:
// commas, parentheses and blanks between them are not looked at. False when a quote is never
// closed (the arguments found before it are still appended).
bool SplitSfcArguments(std::string_view text, std::vector<tagSFCARG>& args);

// Like atoi: leading blanks, an optional sign, the digits that follow ("420.0" is 420, "" is 0);
// saturates at the int range.
int ParseSfcInt(std::string_view text);

// Like atof in the C locale: leading blanks, the longest number that follows, 0 when there is
// none. False when the value is not finite.
bool ParseSfcReal(std::string_view text, double& value);

// "(v1,v2,...)" or "()" after optional blanks into values. False when the parentheses are
// missing, an item holds no number, or a value is not finite.
bool ParseSfcRealList(std::string_view text, std::vector<double>& values);

// A string argument as UTF-8: "\\" undoubled in escaped strings, cut at 256 code page 932
// bytes on a character boundary, then converted.
std::string DecodeSfcString(const tagSFCARG& arg);

// Reads the arguments of one feature in order. A real that is not finite, a malformed list, a
// point list whose lengths differ from its count, or reading past the last argument makes the
// reader fail; the values read after that are 0.
class CSfcArgReader {
public:
    explicit CSfcArgReader(std::span<const tagSFCARG> args) : m_args(args) {}

    bool Ok() const { return m_bOk; }
    size_t Count() const { return m_args.size(); }
    int Int();
    double Real();
    std::string String();
    void RealList(std::vector<double>& values);
    // A point count followed by the x list and the y list.
    void Points(tagSXFPOINTS& points);

private:
    const tagSFCARG* Next();

    std::span<const tagSFCARG> m_args;
    size_t m_nNext = 0;
    bool m_bOk = true;
};
