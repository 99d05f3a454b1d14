// The PDF header version: "%PDF-" and what follows it on the first line.
#include "pdfversion.h"

#include <string_view>

#include "base/filea.h"

namespace {

constexpr size_t kMaxFirstLine = 2047;
constexpr std::string_view kPdfSignature = "%PDF-";

}  // namespace

// The version ends at the next "%" or at the line end; a CR is a line end too, since files
// written with CR line ends would otherwise carry it (and their binary comment) into the text.
std::string ReadPdfVersion(const std::string& path)
{
    CFileA file;
    if (!file.Open(path))
        return {};
    char line[kMaxFirstLine];
    const std::string_view head(line, file.Read(line, sizeof line));
    const std::string_view first = head.substr(0, head.find('\n'));
    if (!first.starts_with(kPdfSignature))
        return {};
    const std::string_view rest = first.substr(kPdfSignature.size());
    return std::string(rest.substr(0, rest.find_first_of("%\r")));
}
