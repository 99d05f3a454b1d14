// File dialog filters.
#include "tools/filefilter.h"

namespace {

// Turns one pattern list into the blank-separated form: "*.jww;;*.*" gives "*.jww *", because the
// empty piece between the two ";" is skipped.
std::string ConvertPatterns(std::string_view patterns)
{
    std::string result;
    while (!patterns.empty()) {
        const size_t end = patterns.find(';');
        std::string_view one = patterns.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0, nothing would be removed and the loop
        // would not end.
        patterns.remove_prefix(end == std::string_view::npos ? patterns.size() : end + 1);
        if (one.empty())
            continue;
        if (!result.empty())
            result += ' ';
        result += one == "*.*" ? std::string_view("*") : one;
    }
    return result;
}

}  // namespace

std::vector<std::string> ConvertFilterString(std::string_view filter)
{
    std::vector<std::string> parts;
    while (!filter.empty()) {
        const size_t end = filter.find('|');
        parts.emplace_back(filter.substr(0, end));
        filter.remove_prefix(end == std::string_view::npos ? filter.size() : end + 1);
    }
    std::vector<std::string> entries;
    // A text without a pattern after it is dropped. "a|b||" splits into "a", "b" and "", so the
    // loop ends after one entry.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        std::string text = parts[i];
        const std::string patterns = ConvertPatterns(parts[i + 1]);
        // "Text (old)" is cut at its last "(" and keeps the blank before it; other texts get that
        // blank added.
        const size_t open = text.rfind('(');
        if (open != std::string::npos && text.back() == ')')
            text.erase(open);
        else
            text += ' ';
        entries.push_back(text + "(" + patterns + ")");
    }
    return entries;
}
