// SFC argument extraction and number parsing. Strings are walked by code page 932 characters
// so that a second byte 0x5C (表, ソ, 能 ...) never starts an escape or a closing quote.
#include "sfcargs.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "base/asciitext.h"
#include "base/textcodec.h"

namespace {

// Splits the arguments of an SFC feature into items and converts them to integers, reals, lists,
// points and strings. The items are views into the input, so that text must outlive them. The
// reader hands them out in order; a missing item or an unreadable real or list gives a zero or
// empty value and clears a flag that no read sets again, so a caller can read a whole feature and
// test once at the end.
constexpr size_t kMaxStringBytes = 256;

bool IsLead(std::string_view text, size_t pos)
{
    // A lead byte at the very end has no second byte and counts as a single character, so steps of
    // two cannot run past the text.
    return IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size();
}

// A quote at pos - 1 closes a string when only blanks stand between it and ",", ")" or the end.
bool ClosesAt(std::string_view text, size_t pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos == text.size() || text[pos] == ',' || text[pos] == ')';
}

// The end of the \'...\' string whose contents start at begin: sets the contents and returns the
// offset after the closing quote, or npos when it never closes.
size_t WalkEscapedString(std::string_view text, size_t begin, std::string_view& contents)
{
    size_t pos = begin;
    while (pos < text.size()) {
        if (IsLead(text, pos)) {
            pos += 2;
            continue;
        }
        if (text[pos] == '\\' && pos + 1 < text.size()) {
            const char next = text[pos + 1];
            // A quote inside the string does not end it: in \'it\'s\' the second \' is followed by
            // "s" and stays in the contents, while the third is followed by the end.
            if (next == '\'' && ClosesAt(text, pos + 2)) {
                contents = text.substr(begin, pos - begin);
                return pos + 2;
            }
            if (next == '\\') {
                // A backslash written as "\\" at the end of a string: the bare quote closes it.
                if (pos + 2 < text.size() && text[pos + 2] == '\'' && ClosesAt(text, pos + 3)) {
                    // Both backslashes stay in the contents, and DecodeSfcString folds them into
                    // one later.
                    contents = text.substr(begin, pos + 2 - begin);
                    return pos + 3;
                }
                // The pair is stepped over whole, so its second backslash cannot join a following
                // quote and look like a closing \'.
                pos += 2;
                continue;
            }
        }
        ++pos;
    }
    return std::string_view::npos;
}

size_t SkipBlanks(std::string_view text, size_t pos)
{
    while (pos < text.size() && IsAsciiBlank(text[pos]))
        ++pos;
    return pos;
}

// from_chars with atof's extras: a leading '+', and an out-of-range result that is an
// underflow reads as 0. Sets end to the first byte after the number (begin when none).
bool ReadReal(std::string_view text, size_t begin, double& value, size_t& end)
{
    value = 0;
    end = begin;
    size_t pos = begin;
    if (pos < text.size() && text[pos] == '+') {
        ++pos;
        // With the '+' skipped, from_chars would read "+-5" as -5. As with atof, no number is
        // found here: the value is 0 and end stays at begin.
        if (pos < text.size() && text[pos] == '-')
            return true;
    }
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    double parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    // Text without a number also succeeds with 0; a caller that needs one must compare end with
    // begin, as the list parser does.
    if (ec == std::errc::invalid_argument)
        return true;
    end = static_cast<size_t>(ptr - text.data());
    // from_chars reports overflow and underflow alike, so the sign of the exponent decides:
    // "1e-400" succeeds as 0 and "1e400" fails.
    if (ec == std::errc::result_out_of_range) {
        const std::string_view digits(first, static_cast<size_t>(ptr - first));
        const size_t e = digits.find_first_of("eE");
        return e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
    }
    value = parsed;
    // from_chars also accepts "inf" and "nan", which are refused here.
    return std::isfinite(parsed);
}

std::string_view CutCp932(std::string_view bytes)
{
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t len = IsLead(bytes, pos) ? 2 : 1;
        // The limit counts code page 932 bytes and does not split a character: a two-byte one
        // starting at offset 255 would end at 257, so it is left out and 255 bytes remain.
        if (pos + len > kMaxStringBytes)
            break;
        pos += len;
    }
    return bytes.substr(0, pos);
}

}  // namespace

bool SplitSfcArguments(std::string_view text, std::vector<tagSFCARG>& args)
{
    size_t pos = 0;
    while (pos < text.size()) {
        if (IsLead(text, pos)) {
            pos += 2;
        } else if (text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == '\'') {
            std::string_view contents;
            // Scanning resumes after the closing quote. A string that does not close fails the
            // whole split, though the items found before it remain in args.
            pos = WalkEscapedString(text, pos + 2, contents);
            if (pos == std::string_view::npos)
                return false;
            args.push_back({contents, true});
        } else if (text[pos] == '\'') {
            // Plain items hold numbers or plainly quoted strings; 0x27 is never a second byte.
            const size_t close = text.find('\'', pos + 1);
            if (close == std::string_view::npos)
                return false;
            // Marked as not escaped, so DecodeSfcString leaves doubled backslashes as they are.
            args.push_back({text.substr(pos + 1, close - pos - 1), false});
            pos = close + 1;
        } else {
            // Only quoted text makes an item; commas, brackets and anything else between the
            // quotes are passed over.
            ++pos;
        }
    }
    return true;
}

int ParseSfcInt(std::string_view text)
{
    // Reads like atoi: text after the digits is ignored, so "12abc" is 12, and text without digits
    // is 0.
    size_t pos = SkipBlanks(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Clamping at each step keeps the next multiplication within long long however many digits
        // follow. The limit is one above INT_MAX so that negating it reaches INT_MIN; a positive
        // value is cut to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

bool ParseSfcReal(std::string_view text, double& value)
{
    size_t end = 0;
    // The end offset is dropped, so trailing text is ignored and "3.5mm" reads as 3.5.
    return ReadReal(text, SkipBlanks(text, 0), value, end);
}

bool ParseSfcRealList(std::string_view text, std::vector<double>& values)
{
    values.clear();
    const size_t open = SkipBlanks(text, 0);
    const size_t close = text.rfind(')');
    if (open >= text.size() || text[open] != '(' || close == std::string_view::npos || close < open)
        return false;
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    // "()" is a valid empty list, unlike an empty item between commas.
    if (SkipBlanks(inner, 0) == inner.size())
        return true;
    size_t items = 1;
    for (const char c : inner)
        items += c == ',';
    values.reserve(items);
    size_t pos = 0;
    while (true) {
        const size_t begin = SkipBlanks(inner, pos);
        double value = 0;
        size_t end = begin;
        // An empty item, as in "(1,,2)", fails the list. The values read so far stay in the
        // vector, and the reader's methods clear them.
        if (!ReadReal(inner, begin, value, end) || end == begin)
            return false;
        values.push_back(value);
        // Anything between a number and the next comma is skipped, so "(1x,2)" gives 1 and 2.
        pos = inner.find(',', end);
        if (pos == std::string_view::npos)
            return true;
        ++pos;
    }
}

std::string DecodeSfcString(const tagSFCARG& arg)
{
    std::string_view text = arg.text;
    std::string unescaped;
    if (arg.escaped && text.find("\\\\") != std::string_view::npos) {
        unescaped.reserve(text.size());
        for (size_t pos = 0; pos < text.size();) {
            const size_t len = IsLead(text, pos) ? 2 : 1;
            unescaped.append(text.substr(pos, len));
            // One backslash has been copied and the step of two skips its twin. Two-byte
            // characters move whole, so a 0x5C inside one is not taken for a backslash.
            pos += (len == 1 && text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == '\\') ? 2 : len;
        }
        text = unescaped;
    }
    // Cut after the folding, so a doubled backslash counts as one byte, and before the conversion,
    // because the limit is in code page 932 bytes.
    return Cp932ToUtf8(CutCp932(text));
}

const tagSFCARG* CSfcArgReader::Next()
{
    if (m_nNext >= m_args.size()) {
        // The position does not move past the end, so each further read fails the same way.
        m_bOk = false;
        return nullptr;
    }
    return &m_args[m_nNext++];
}

int CSfcArgReader::Int()
{
    const tagSFCARG* arg = Next();
    // Only a missing item clears the flag; an item without digits reads as 0 and leaves it alone.
    return arg ? ParseSfcInt(arg->text) : 0;
}

double CSfcArgReader::Real()
{
    const tagSFCARG* arg = Next();
    double value = 0;
    if (arg && !ParseSfcReal(arg->text, value)) {
        m_bOk = false;
        value = 0;
    }
    return value;
}

std::string CSfcArgReader::String()
{
    const tagSFCARG* arg = Next();
    return arg ? DecodeSfcString(*arg) : std::string();
}

void CSfcArgReader::RealList(std::vector<double>& values)
{
    const tagSFCARG* arg = Next();
    if (!arg || !ParseSfcRealList(arg->text, values)) {
        m_bOk = false;
        values.clear();
    }
}

void CSfcArgReader::Points(tagSXFPOINTS& points)
{
    const int count = Int();
    // Both lists are taken before anything is checked, so the next read starts after all three
    // items even when the points are refused.
    const tagSFCARG* x = Next();
    const tagSFCARG* y = Next();
    // The test for a negative count comes before the cast to size_t, which would turn it into a
    // huge number. A count of 3 needs exactly three x and three y values.
    if (!x || !y || !ParseSfcRealList(x->text, points.x) || !ParseSfcRealList(y->text, points.y) || count < 0 ||
        points.x.size() != static_cast<size_t>(count) || points.y.size() != points.x.size()) {
        m_bOk = false;
        // Both are cleared, so a refused set leaves no x without its y.
        points.x.clear();
        points.y.clear();
    }
}
