// The text read of a cell: the first lines of a text file, in the encoding its mark or its lines tell.
#include "display/doctext.h"

#include <algorithm>
#include <cstring>

#include "base/filea.h"
#include "base/textcodec.h"
#include "display/drawdoc.h"
#include "info/textencoding.h"

namespace {

bool IsUtf8Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return lead >= 0xC0 ? 2 : 1;
}

// The line without a UTF-8 character that the cut left incomplete at its end.
std::string_view DropPartialUtf8(std::string_view line)
{
    size_t start = line.size();
    while (start > 0 && line.size() - start < 3 && IsUtf8Continuation(static_cast<unsigned char>(line[start - 1])))
        --start;
    if (start == 0)
        return line;
    const size_t lead = start - 1;
    if (lead + Utf8SequenceLength(static_cast<unsigned char>(line[lead])) > line.size())
        return line.substr(0, lead);
    return line;
}

// The line without a code page 932 lead byte whose second byte the cut removed.
std::string_view DropPartialCp932(std::string_view line)
{
    size_t i = 0;
    while (i < line.size())
        i += IsCp932LeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
    return i > line.size() ? line.substr(0, line.size() - 1) : line;
}

// The line without an EUC-JP character whose last bytes the cut removed (0x8F starts three).
std::string_view DropPartialEucJp(std::string_view line)
{
    size_t start = 0;
    size_t i = 0;
    while (i < line.size()) {
        start = i;
        const auto c = static_cast<unsigned char>(line[i]);
        i += c == 0x8F ? 3 : (c >= 0x80 ? 2 : 1);
    }
    return i > line.size() ? line.substr(0, start) : line;
}

// A line cut at the buffer's end, back to the last whole character in its own encoding.
std::string_view DropPartialCharacter(std::string_view line, ETextCharset charset)
{
    if (IsValidUtf8(line))
        return line;
    const std::string_view utf8 = DropPartialUtf8(line);
    if (charset == ETextCharset::Utf8 || (utf8.size() < line.size() && IsValidUtf8(utf8)))
        return utf8;
    return charset == ETextCharset::EucJp ? DropPartialEucJp(line) : DropPartialCp932(line);
}

}  // namespace

std::string ReadTextLines(CFileA& file, int maxLines)
{
    const tagTEXTLINES read = ReadTextFileLines(file, maxLines + 1, kMaxTextLineBytes);
    std::string text;
    for (const std::string& raw : read.lines) {
        std::string_view line(raw);
        if (line.size() == kMaxTextLineBytes)
            line = DropPartialCharacter(line, read.charset);
        std::string shown = DecodeTextLine(line, read.charset);
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        text += shown;
        text += '\n';
    }
    return text;
}

std::string CollectTextLines(std::string_view bytes, int maxLines)
{
    CFileA file;
    file.OpenMemory(bytes.data(), bytes.size());
    return ReadTextLines(file, maxLines);
}

void CDrawDoc::ReadText()
{
    CFileA file;
    if (!file.Open(m_strPathName))
        return;  // shows nothing, not even the icon
    m_strText = ReadTextLines(file, m_context.cellHeight / kTextLinePixels);
    if (m_strText.empty())
        SetIcon();
}
