// Collects the FILE_NAME entry from the first lines of an SXF file and picks its quoted items.
#include "sxffilename.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "readers/sxf/sxfheader.h"

namespace {

constexpr int kMaxHeaderLines = 16;
constexpr size_t kLineBuffer = 512;

// The entry from its "FILE_NAME(" line up to the first line holding ");"; empty without one.
std::string CollectFileName(CFileA& file)
{
    char line[kLineBuffer];
    std::string text;
    bool collecting = false;
    for (int i = 0; i < kMaxHeaderLines; ++i) {
        if (file.ReadLine(line, sizeof line) == 0)
            break;
        std::string_view view(line);
        if (!collecting) {
            if (!view.starts_with("FILE_NAME("))
                continue;
            collecting = true;
            text = view;
        } else {
            // Writers indent the continuation lines with spaces or tabs.
            const size_t start = view.find_first_not_of(" \t");
            if (start != std::string_view::npos)
                text += view.substr(start);
        }
        // A one-line entry ends on its own line.
        if (view.find(");") != std::string_view::npos)
            break;
    }
    return text;
}

// The closing quote of the string opened at open: a doubled quote ("O''Neil") is an apostrophe
// inside it, not an end and a new start that would shift every later item.
size_t FindClosingQuote(std::string_view text, size_t open)
{
    for (size_t pos = open + 1;; pos += 2) {
        pos = text.find('\'', pos);
        if (pos == std::string_view::npos || pos + 1 >= text.size() || text[pos + 1] != '\'')
            return pos;
    }
}

// The raw texts between the quotes of successive strings, escapes still as written.
std::vector<std::string_view> QuotedItems(std::string_view text)
{
    std::vector<std::string_view> items;
    size_t pos = 0;
    for (;;) {
        const size_t open = text.find('\'', pos);
        if (open == std::string_view::npos)
            break;
        const size_t close = FindClosingQuote(text, open);
        if (close == std::string_view::npos)
            break;
        items.push_back(text.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return items;
}

}  // namespace

tagSXFFILENAME ReadSxfFileName(CFileA& file)
{
    tagSXFFILENAME result;
    const std::string text = CollectFileName(file);
    if (text.empty())
        return result;
    const std::vector<std::string_view> items = QuotedItems(text);
    // Decoded as the reader decodes the header, so \X2\62C55F53\X0\ reads 担当 here as in the cell.
    auto item = [&items](size_t i) { return i < items.size() ? DecodePart21String(items[i]) : std::string(); };
    const std::string author = item(2);
    const std::string organisation = item(3);
    result.info1 = author;
    if (!author.empty() && !organisation.empty())
        result.info1 += '@';
    result.info1 += organisation;
    result.info2 = item(5);
    const std::string preprocessor = item(4);
    const size_t ver = preprocessor.find("_Ver");
    if (ver != std::string::npos)
        result.version = preprocessor.substr(ver + 4);
    return result;
}

tagSXFFILENAME ReadSxfFileName(const std::string& path)
{
    CFileA file;
    if (!file.Open(path))
        return {};
    return ReadSxfFileName(file);
}
