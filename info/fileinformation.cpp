// The probes of GetFileInformation, one per information kind, each reading only what it needs.
#include "fileinformation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/asciitext.h"
#include "base/filea.h"
#include "base/textcodec.h"
#include "info/exif.h"
#include "info/imagesize.h"
#include "info/pdfversion.h"
#include "info/summaryinformation.h"
#include "info/sxffilename.h"
#include "info/textencoding.h"
#include "info/versionresource.h"
#include "readers/jww/jwwstring.h"

namespace {

// Fills the version and two information texts of a file by a chain of choices: GetFileInformation
// turns away what is not a regular file, GetFileExtension and GetInformationKind pick a kind, and
// ProbeByKind runs the probe for it. Image, document and program kinds hand the path to their own
// readers, while the drawing probes for JWW, JWS, JWC, DXF and DWG and the text probe work on one
// CFileA that ProbeByKind opens. A probe that cannot go on returns early and leaves its remaining
// fields empty, so callers get no error report.
constexpr char kJwwSignature[] = "JwwData.";
constexpr size_t kJwsVersionOffset = 200;
constexpr size_t kJwcHeaderSize = 200;
constexpr char kJwcSignature[] = "jw_cad(c)data";
constexpr char kBinaryDxfSentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // and its zero byte
// 18 characters of text, CR, LF, 0x1A and the literal's own closing zero make 22 bytes, so the
// comparison in ProbeDxf covers exactly the whole array.
constexpr size_t kBinaryDxfSentinelSize = 22;
constexpr int kDxfPairs = 11;
constexpr size_t kDxfLineBuffer = 257;  // 256 bytes and the zero byte
constexpr size_t kTextLineBuffer = 4096;
constexpr int kTextProbeLines = 16;

// The first line goes to info1 and the rest, with further line breaks, to info2: "A\r\nB\r\nC"
// gives "A" and "B\r\nC".
void SplitMemo(const std::string& memo, tagFILEINFORMATION& info)
{
    const size_t crlf = memo.find("\r\n");
    if (crlf == std::string::npos) {
        info.info1 = memo;
        return;
    }
    info.info1 = memo.substr(0, crlf);
    info.info2 = memo.substr(crlf + 2);
}

void ProbeJww(CFileA& file, tagFILEINFORMATION& info)
{
    char signature[8];
    if (file.Read(signature, sizeof signature) != sizeof signature)
        return;
    // The signature decides, not the extension. With it the version follows directly at byte 8;
    // without it the file is taken as the other form, whose version lies 200 - 8 = 192 bytes
    // further on.
    const bool jww = std::memcmp(signature, kJwwSignature, sizeof signature) == 0;
    if (!jww && !file.Skip(kJwsVersionOffset - sizeof signature))
        return;
    const uint32_t version = file.ReadU32();
    if (file.IsFailed())
        return;
    char text[32];
    // Stored as hundredths: 351 gives "3.51".
    std::snprintf(text, sizeof text, "%.2f", version / 100.0);
    info.version = text;
    std::string memo;
    // The memo comes right after the version, so it must be read next; a failed read leaves the
    // version already set.
    if (jww && ReadJwwString(file, memo) && !memo.empty())
        SplitMemo(memo, info);
}

// A zero-padded field of the JWC header, up to its first zero byte.
std::string JwcField(const char* header, size_t offset, size_t size)
{
    const char* p = header + offset;
    // memchr stays within the field, which has no zero byte when the text fills it; then the full
    // size is taken.
    const void* zero = std::memchr(p, 0, size);
    const size_t length = zero ? static_cast<const char*>(zero) - p : size;
    return Cp932ToUtf8(std::string_view(p, length));
}

void ProbeJwc(CFileA& file, tagFILEINFORMATION& info)
{
    char header[kJwcHeaderSize];
    if (file.Read(header, sizeof header) != sizeof header)
        return;
    if (std::memcmp(header, kJwcSignature, std::strlen(kJwcSignature)) != 0)
        return;
    info.info1 = JwcField(header, 40, 32);
    info.info2 = JwcField(header, 72, 32);
}

void ProbeDxf(CFileA& file, tagFILEINFORMATION& info)
{
    char sentinel[kBinaryDxfSentinelSize];
    if (file.Read(sentinel, sizeof sentinel) == sizeof sentinel &&
        std::memcmp(sentinel, kBinaryDxfSentinel, sizeof sentinel) == 0) {
        info.version.assign(1, 'B');
        return;
    }
    // The test above has used up the first bytes of a text DXF, so the pairs are read from the
    // beginning again.
    file.Seek(0);
    char code[kDxfLineBuffer];
    char value[kDxfLineBuffer];
    // Group 1 is any header variable's text ($LASTSAVEDBY, $PROJECTNAME, ...): only the one right
    // after "9 $ACADVER" is the version.
    bool afterAcadver = false;
    for (int i = 0; i < kDxfPairs; ++i) {
        if (file.ReadLine(code, sizeof code) == 0 || file.ReadLine(value, sizeof value) == 0)
            break;
        const int group = std::atoi(code);
        if (group == 1 && afterAcadver)
            info.version = Utf8OrCp932ToUtf8(TrimAsciiBlanks(value));
        else if (group == 999)
            info.info1 = Utf8OrCp932ToUtf8(value);
        // Set last, so that it describes the previous pair on the next pass: 9/$ACADVER sets it,
        // the following 1/AC1015 is taken as the version, and that pass clears it again.
        afterAcadver = group == 9 && TrimAsciiBlanks(value) == "$ACADVER";
    }
}

void ProbeDwg(CFileA& file, tagFILEINFORMATION& info)
{
    char head[6];
    if (file.Read(head, sizeof head) != sizeof head)
        return;
    // The version is the first line: a line end inside the six bytes makes it shorter.
    if (std::memchr(head, '\n', sizeof head) || std::memchr(head, '\r', sizeof head))
        return;
    if (head[0] == 'A' && head[1] == 'C')
        info.version.assign(head, sizeof head);
}

void ProbeJpeg(const std::string& path, tagFILEINFORMATION& info)
{
    std::vector<std::string> sizes;
    std::vector<std::string> positions;
    info.version = ReadExif(path, sizes, positions, EExifMode::List);
    // An EXIF size is preferred; otherwise the image's own header is read. The separator " " makes
    // both look alike, as in "4000 x 3000".
    info.info1 = sizes.empty() ? ImageSizeText(EImageFormat::Jpeg, path, " ") : sizes.front();
    if (!positions.empty())
        info.info2 = positions.front();
}

// what must not be empty, as find would then match at pos without end. The search goes on from the
// erased place, so a match formed across it from earlier characters stays: erasing "ab" from
// "aabb" leaves "ab".
void EraseAll(std::string& s, std::string_view what)
{
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos))
        s.erase(pos, what.size());
}

void ProbeExecutable(const std::string& path, tagFILEINFORMATION& info)
{
    tagVERSIONRESOURCE resource = ReadVersionResource(path);
    // Spaces go first so that they cannot split "Ver": "Ver 1. 0" becomes "Ver1.0" and then "1.0".
    EraseAll(resource.version, " ");
    EraseAll(resource.version, "Ver");
    info.version = std::move(resource.version);
    info.info1 = std::move(resource.description);
    info.info2 = std::move(resource.copyright);
}

// Leading spaces, tabs and full-width spaces of a UTF-8 line removed.
std::string_view TrimLeadingBlanks(std::string_view s)
{
    // Loops because the kinds of blank may be mixed; an empty view matches none of the tests and
    // ends it. The result points into the caller's string.
    for (;;) {
        if (s.starts_with(' ') || s.starts_with('\t'))
            s.remove_prefix(1);
        else if (s.starts_with("\xE3\x80\x80"))
            s.remove_prefix(3);
        else
            return s;
    }
}

void ProbeText(CFileA& file, tagFILEINFORMATION& info)
{
    // Read ahead a few lines: the one that tells EUC-JP from code page 932 may come after the
    // first, and lines of blanks only do not count.
    const tagTEXTLINES text = ReadTextFileLines(file, kTextProbeLines, kTextLineBuffer - 1);
    for (const std::string& raw : text.lines) {
        const std::string line = DecodeTextLine(raw, text.charset);
        const std::string_view trimmed = TrimLeadingBlanks(line);
        // A line that trims to nothing leaves info1 empty, so the next one is tried for it.
        if (info.info1.empty()) {
            info.info1 = trimmed;
        } else {
            info.info2 = trimmed;
            return;
        }
    }
}

bool IsListed(const std::vector<std::string>& extensions, const std::string& extension)
{
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

void ProbeByKind(int kind, const std::string& path, const std::string& extension,
                 const std::vector<std::string>& textExtensions, tagFILEINFORMATION& info)
{
    switch (kind) {
    case kInfoKindSfc:
    case kInfoKindP21: {
        tagSXFFILENAME sxf = ReadSxfFileName(path);
        info = {std::move(sxf.version), std::move(sxf.info1), std::move(sxf.info2)};
        return;
    }
    case kInfoKindBmp: info.info1 = ImageSizeText(EImageFormat::Bmp, path, " "); return;
    case kInfoKindGif: info.info1 = ImageSizeText(EImageFormat::Gif, path, " "); return;
    case kInfoKindTif: info.info1 = ImageSizeText(EImageFormat::Tiff, path, " "); return;
    case kInfoKindPng: info.info1 = ImageSizeText(EImageFormat::Png, path, " "); return;
    case kInfoKindJpg:
    case kInfoKindJpeg: ProbeJpeg(path, info); return;
    case kInfoKindDoc:
    case kInfoKindXls:
    case kInfoKindPpt:
        if (const auto summary = ReadSummaryInformation(path)) {
            info.info1 = summary->title;
            info.info2 = summary->subject;
        }
        return;
    case kInfoKindPdf: info.version = ReadPdfVersion(path); return;
    case kInfoKindExe:
    case kInfoKindDll: ProbeExecutable(path, info); return;
    default: break;
    }
    // Kinds that get this far without a probe of their own, "jwk" among them, fall to the text
    // probe; the list is checked before the file is opened.
    const bool text = kind != kInfoKindJww && kind != kInfoKindJws && kind != kInfoKindJwc &&
                      kind != kInfoKindDxf && kind != kInfoKindDwg;
    if (text && !IsListed(textExtensions, extension))
        return;
    CFileA file;
    if (!file.Open(path))
        return;
    switch (kind) {
    case kInfoKindJww:
    case kInfoKindJws: ProbeJww(file, info); break;
    case kInfoKindJwc: ProbeJwc(file, info); break;
    case kInfoKindDxf: ProbeDxf(file, info); break;
    case kInfoKindDwg: ProbeDwg(file, info); break;
    default: ProbeText(file, info); break;
    }
}

}  // namespace

std::string GetFileExtension(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    // The directory part is cut off first, or "/a.b/readme" would give "b/readme" as its
    // extension.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return {};
    return ToLowerAscii(std::string(name.substr(dot + 1)));
}

int GetInformationKind(std::string_view extension, bool dialog)
{
    // The tables know TIFF by its three-letter name only; the four-letter one is as common.
    if (extension == "tiff")
        extension = "tif";
    // Generic because the two tables differ in length and so in type. It copies extension, so it
    // must come after the change of "tiff".
    auto find = [extension](const auto& table) {
        for (const tabINFOKIND& row : table)
            if (extension == row.extension)
                return row.kind;
        return kInfoKindOther;
    };
    return dialog ? find(kDialogInfoKinds) : find(kListInfoKinds);
}

tagFILEINFORMATION GetFileInformation(const std::string& path, const std::vector<std::string>& textExtensions,
                                      bool dialog)
{
    tagFILEINFORMATION info;
    // A pipe, socket or device is not a drawing: its texts stay empty, and nothing opens it
    // (a probe that opened a pipe would wait for a writer).
    if (!IsRegularFile(path))
        return info;
    const std::string extension = GetFileExtension(path);
    ProbeByKind(GetInformationKind(extension, dialog), path, extension, textExtensions, info);
    return info;
}
