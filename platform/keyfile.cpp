// Key-file parsing: "[Group]" headers, "key=value" lines, "#" comments.
#include "platform/keyfile.h"

#include <QFile>

namespace {

// Returns a view into the same characters, so it lives no longer than its input. Stripping the
// carriage return makes files with CRLF line ends work.
std::string_view Trim(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Old values go first, so a failed open leaves the object empty. At most kMaxFileBytes are read;
// anything beyond is ignored.
bool CKeyFile::Load(const std::string& path)
{
    m_mapValues.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(kMaxFileBytes);
    Parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
}

void CKeyFile::Parse(std::string_view text)
{
    std::string group;
    bool groupValid = false;  // lines after a malformed header belong to no group
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then the rest of the text is consumed, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > kMaxLineLength)
            continue;
        line = Trim(line);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // "[]" has length 2 and is refused, so a group name has at least one character.
            groupValid = line.back() == ']' && line.size() > 2;
            if (groupValid)
                group.assign(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first "=" separates: "Exec=env A=1 app" gives the key "Exec" and the value "env
        // A=1 app".
        const size_t equal = line.find('=');
        if (!groupValid || equal == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equal));
        if (key.empty())
            continue;
        // emplace keeps an existing entry, so the first of two equal keys in a group wins, even
        // when the group is opened twice.
        m_mapValues.emplace(std::make_pair(group, std::string(key)), std::string(Trim(line.substr(equal + 1))));
    }
}

// Null means that the key is missing, while "key=" gives an empty string. The pointer leads into
// the map and becomes invalid at the next Load.
const std::string* CKeyFile::GetValue(std::string_view group, std::string_view key) const
{
    const auto it = m_mapValues.find(std::make_pair(std::string(group), std::string(key)));
    return it == m_mapValues.end() ? nullptr : &it->second;
}

// Empty items are dropped: "a;;b;" gives "a" and "b". A missing key and an empty value both give
// an empty list.
std::vector<std::string> CKeyFile::GetList(std::string_view group, std::string_view key) const
{
    std::vector<std::string> items;
    const std::string* value = GetValue(group, key);
    if (value == nullptr)
        return items;
    std::string_view rest = *value;
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        const std::string_view item = Trim(rest.substr(0, end));
        if (!item.empty())
            items.emplace_back(item);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return items;
}
