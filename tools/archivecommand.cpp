// Archiver command lines and listings.
#include "tools/archivecommand.h"

#include <regex>

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view tail)
{
    if (text.size() < tail.size())
        return false;
    const std::string_view end = text.substr(text.size() - tail.size());
    for (size_t i = 0; i < tail.size(); ++i) {
        const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
        if (c != tail[i])
            return false;
    }
    return true;
}

// The lha command is a Java program: its header names follow this property, and without it
// every character outside ASCII is written as "?".
const std::pair<std::string, std::string> kLhaEncoding{"JAVA_TOOL_OPTIONS", "-Dlha.encoding=MS932"};

// 7z reads an argument that starts with "@" as a list file even after "--"; "./" keeps it a
// name and is not stored.
std::string SevenZipMember(const std::string& name)
{
    return !name.empty() && name.front() == '@' ? "./" + name : name;
}

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// "Path = name" lines after the "----------" line that ends the archive's own block.
std::vector<std::string> ParseSevenZipListing(std::string_view output)
{
    std::vector<std::string> names;
    bool inItems = false;
    for (const std::string& line : Lines(output)) {
        if (line == "----------")
            inItems = true;
        else if (inItems && line.rfind("Path = ", 0) == 0)
            names.push_back(line.substr(7));
    }
    return names;
}

// The rows between the two dashed rules; the name follows the time stamp ("Dec 18  2026" or
// "Dec 18 20:54"), whatever the widths of the columns before it.
std::vector<std::string> ParseLhaListing(std::string_view output)
{
    static const std::regex row(R"(^.*\s[A-Z][a-z]{2} [ 0-9][0-9] (?: [0-9]{4}|[0-9]{2}:[0-9]{2}) (.+)$)");
    std::vector<std::string> names;
    int rules = 0;
    for (const std::string& line : Lines(output)) {
        if (line.rfind("----------", 0) == 0) {
            ++rules;
            continue;
        }
        std::smatch match;
        if (rules == 1 && std::regex_match(line, match, row))
            names.push_back(match[1].str());
    }
    return names;
}

}  // namespace

EArchiveType ArchiveTypeOfName(std::string_view name)
{
    if (EndsWithNoCase(name, ".zip"))
        return EArchiveType::Zip;
    if (EndsWithNoCase(name, ".lzh"))
        return EArchiveType::Lzh;
    return EArchiveType::None;
}

EArchiveType ChosenArchiveType(std::string_view name)
{
    return EndsWithNoCase(name, ".zip") ? EArchiveType::Zip : EArchiveType::Lzh;
}

const char* ArchiverProgram(EArchiveType type)
{
    return type == EArchiveType::Zip ? "7z" : type == EArchiveType::Lzh ? "jlha" : "";
}

tagPROCESSCALL BuildAddCommand(EArchiveType type, const std::string& archive, const std::vector<std::string>& members)
{
    tagPROCESSCALL call{ArchiverProgram(type), {}, {}};
    if (type == EArchiveType::Zip) {
        // -spd: "*" and "?" in a name are characters; -mcu=on: UTF-8 names with their flag.
        call.args = {"u", "-tzip", "-mcu=on", "-spd", "-y", "-bd", archive, "--"};
        for (const std::string& member : members)
            call.args.push_back(SevenZipMember(member));
    } else if (type == EArchiveType::Lzh) {
        // lha takes every argument after the archive as a file name, a leading "-" included
        // ("--" would be archived as a file).
        call.args = {"u", archive};
        call.args.insert(call.args.end(), members.begin(), members.end());
        call.env.push_back(kLhaEncoding);
    }
    return call;
}

tagPROCESSCALL BuildListCommand(EArchiveType type, const std::string& archive)
{
    tagPROCESSCALL call{ArchiverProgram(type), {}, {}};
    if (type == EArchiveType::Zip) {
        call.args = {"l", "-slt", "-spd", "--", archive};
    } else if (type == EArchiveType::Lzh) {
        call.args = {"l", archive};
        call.env.push_back(kLhaEncoding);
    }
    return call;
}

std::vector<std::string> ParseArchiveListing(EArchiveType type, std::string_view output)
{
    if (type == EArchiveType::Zip)
        return ParseSevenZipListing(output);
    if (type == EArchiveType::Lzh)
        return ParseLhaListing(output);
    return {};
}
