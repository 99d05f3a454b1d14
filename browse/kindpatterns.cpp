// The listing patterns of the kind selection, and wildcard matching of names against them.
#include "browse/kindpatterns.h"

#include "base/asciitext.h"

namespace {

constexpr std::string_view kTifPattern = ".tif";

// Bytes of the UTF-8 character that starts at text[0]: a lead byte and its continuation bytes.
// A stray byte counts as one character so that "?" still moves on over a name that is not UTF-8.
size_t CharacterLength(std::string_view text)
{
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// "*" any run of bytes, "?" one character, anything else one byte equal without ASCII case. The
// last "*" is the only one ever returned to, so the time stays bounded by name × pattern.
bool MatchesWildcard(std::string_view name, std::string_view glob)
{
    size_t n = 0;
    size_t g = 0;
    size_t starGlob = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (g < glob.size() && glob[g] == '*') {
            starGlob = g++;
            starName = n;
        } else if (g < glob.size() && glob[g] == '?') {
            n += CharacterLength(name.substr(n));
            ++g;
        } else if (g < glob.size() && UpperAscii(glob[g]) == UpperAscii(name[n])) {
            ++n;
            ++g;
        } else if (starGlob != std::string_view::npos) {
            // The star takes one more character, so that "?" and the bytes after it start on a
            // character boundary as they did the first time.
            g = starGlob + 1;
            starName += CharacterLength(name.substr(starName));
            n = starName;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*')
        ++g;
    return g == glob.size();
}

std::string CustomPattern(const std::string& extension)
{
    // The custom list keeps extensions without their dot; tolerate one typed with it.
    std::string_view bare = extension;
    if (!bare.empty() && bare.front() == '.')
        bare.remove_prefix(1);
    std::string pattern(1, '.');
    pattern.append(bare);  // not "." + string: GCC 12 warns falsely of an overlapping copy there
    return pattern;
}

}  // namespace

std::vector<std::string> BuildKindPatterns(const CKindTable& kinds, const tagVIEWERSETTINGS& settings)
{
    const std::vector<tabEXTKIND>& rows = kinds.GetRows();
    const int selection = kinds.GetSelection();
    const int kindCount = kinds.GetKindCount();
    if (selection < 0 || selection >= static_cast<int>(rows.size()))
        return {};
    if (selection <= kindCount)
        return {rows[selection].extension};
    // Without a custom extension the "Option" switch has nothing to list, so the enabled kinds
    // stand in rather than a pattern of a bare dot that would list nothing the user asked for.
    if (settings.optionExt != 0 && !settings.currentCustomExtension.empty())
        return {CustomPattern(settings.currentCustomExtension)};
    std::vector<std::string> patterns;
    for (int row = 0; row < kindCount; ++row)
        if (rows[row].enabled != 0)
            patterns.emplace_back(rows[row].extension);
    return patterns;
}

// On Windows the listing's "*.jww" ignores case because the file system does. Linux names are
// case-sensitive, but drawings copied from Windows machines and CAD programs are named "A.JWW" as
// often as "a.jww", and a user who picks the JWW kind expects both: so letters match without case.
bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    if (pattern == kAllFilesPattern)
        return true;
    // The pattern is the end of "*" + pattern, as the Windows listing was given it.
    std::string glob = "*";
    glob += pattern;
    if (MatchesWildcard(name, glob))
        return true;
    // The TIFF kind is named ".tif"; on Windows "*.tif" also found "a.tiff" through its short
    // name, and files from Linux and Mac programs are named ".tiff" as often.
    return EqualsIgnoringCase(pattern, kTifPattern) && MatchesWildcard(name, "*.tiff");
}

int FindMatchingPattern(std::string_view name, const std::vector<std::string>& patterns)
{
    for (size_t i = 0; i < patterns.size(); ++i)
        if (MatchesPattern(name, patterns[i]))
            return static_cast<int>(i);
    return -1;
}
