// Desktop entry Exec lines.
#include "tools/execfields.h"

#include <optional>

namespace {

// How an Exec line takes files, set by the first file code found in it: One gives a start per file
// when there are several, All passes the whole list to a single start, None starts once without
// files.
enum class EFileCode { None, One, All };

// The ASCII ranges are spelled out so that the locale has no say; "/" is kept so that a path keeps
// its separators.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~' || c == '/';
}

// What file code a word holds, when it is a word of its own ("%F") or inside one ("--file=%f").
EFileCode FileCodeOf(std::string_view word)
{
    // The bound ends one short of the last character, so a lone "%" at the end is no code.
    for (size_t i = 0; i + 1 < word.size(); ++i) {
        if (word[i] != '%')
            continue;
        const char code = word[i + 1];
        if (code == 'f' || code == 'u')
            return EFileCode::One;
        if (code == 'F' || code == 'U')
            return EFileCode::All;
        // Steps over the character after the "%", so "%%f" is read as a percent sign and an "f",
        // not as a file code.
        ++i;
    }
    return EFileCode::None;
}

// One word with its codes filled in; the file list codes give several words.
void ExpandWord(const std::string& word, const std::vector<std::string>& files, const tagDESKTOPFIELDS& fields,
                std::vector<std::string>& out)
{
    // Only a word that is exactly the code can become several arguments, or none when there are no
    // files.
    if (word == "%F" || word == "%U") {
        for (const std::string& file : files)
            out.push_back(word == "%U" ? FileUri(file) : file);
        return;
    }
    if (word == "%i") {
        if (!fields.icon.empty()) {
            out.emplace_back("--icon");
            out.push_back(fields.icon);
        }
        return;
    }
    std::string text;
    // Tells a word written as "" in the line, which stays an empty argument, from one whose codes
    // gave nothing, which is dropped.
    bool hadCode = false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            text += word[i];
            continue;
        }
        const char code = word[++i];
        hadCode = true;
        switch (code) {
        case '%': text += '%'; break;
        // Takes the first file only: "%F %f" with a and b gives a, b, a.
        case 'f': text += files.empty() ? std::string() : files.front(); break;
        case 'u': text += files.empty() ? std::string() : FileUri(files.front()); break;
        case 'c': text += fields.name; break;
        case 'k': text += fields.desktopFile; break;
        default: break;  // %F %U %i inside a word, %d %D %n %N %v %m and unknown codes
        }
    }
    // A word that was only a file code for no file goes away rather than becoming "".
    if (!text.empty() || !hadCode)
        out.push_back(std::move(text));
}

}  // namespace

std::vector<std::string> SplitExecLine(std::string_view exec)
{
    std::vector<std::string> words;
    // No value means no word has begun, while an empty string is a word: "" in quotes gives an
    // argument, a run of blanks gives none.
    std::optional<std::string> word;
    bool quoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                // Taking the escaped character here keeps an escaped quote from closing the group.
                // A backslash before any other character stays in the word.
                word->push_back(exec[++i]);
            } else {
                word->push_back(c);
            }
        } else if (c == ' ' || c == '\t') {
            if (word)
                words.push_back(std::move(*word));
            // Moving the string out leaves the optional engaged, so without the reset a second
            // blank would add another word.
            word.reset();
        } else {
            if (!word)
                word.emplace();
            // A quote neither ends nor starts a word by itself: a"b c"d is the one word ab cd.
            if (c == '"')
                quoted = true;
            else
                word->push_back(c);
        }
    }
    if (quoted)
        return {};
    if (word)
        words.push_back(std::move(*word));
    return words;
}

std::vector<std::vector<std::string>> ExpandExecLine(std::string_view exec, const std::vector<std::string>& files,
                                                     const tagDESKTOPFIELDS& fields)
{
    const std::vector<std::string> words = SplitExecLine(exec);
    if (words.empty())
        return {};
    EFileCode code = EFileCode::None;
    for (const std::string& word : words)
        if (const EFileCode found = FileCodeOf(word); found != EFileCode::None) {
            code = found;
            break;
        }
    std::vector<std::vector<std::string>> starts;
    auto expand = [&](const std::vector<std::string>& some) {
        std::vector<std::string> args;
        for (const std::string& word : words)
            ExpandWord(word, some, fields, args);
        // A line such as "%f" alone with no files expands to nothing, and gives no start rather
        // than an empty argument list.
        if (!args.empty())
            starts.push_back(std::move(args));
    };
    // "view %f" with a and b gives the starts view a and view b; with no files it still starts
    // once, as view.
    if (code == EFileCode::One && files.size() > 1) {
        for (const std::string& file : files)
            expand({file});
    } else {
        expand(code == EFileCode::None ? std::vector<std::string>() : files);
    }
    return starts;
}

std::string FileUri(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        // A plain char may be signed, and a negative value would index outside kHex. Byte 0xE3
        // gives 14 and 3, so "%E3".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    return uri;
}
