// CSV export: the lines are built in UTF-8, then converted and written beside the target and
// renamed, so a reader never sees a half-written file.
#include "info/csvexport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/textcodec.h"
#include "info/fileinformation.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLineEnd[] = "\r\n";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// The "full path" columns name the file wherever the list is opened later: a folder typed as
// "csvdir/jww" or "." becomes absolute (links kept as typed, "." and ".." folded away).
std::string AbsoluteFolder(const std::string& folder)
{
    // The error_code overload reports a failure through ec instead of throwing, and the folder is
    // then used as it was typed.
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder, ec);
    return ec ? folder : absolute.lexically_normal().string();
}

std::string WithSeparator(const std::string& folder)
{
    // The test for empty comes first because back() needs at least one character.
    if (folder.empty() || folder.back() != '/')
        return folder + '/';
    return folder;
}

const tabCSVCOLUMN* FindColumn(int number)
{
    for (const tabCSVCOLUMN& column : kCsvColumnTable)
        if (column.number == number)
            return &column;
    return nullptr;
}

// The names of the folder's entries, sorted; an unreadable folder gives none.
std::vector<std::string> ListNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms of the constructor and increment keep a bad folder from throwing; an
    // error part way ends the loop with the names read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes line order and running numbers repeatable. The
    // order is by byte value, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string FormatTime(const char* format, const struct tm& local)
{
    char text[32];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

// "R" when the owner may not write the file, "H" for a dot name; archive and compressed have no
// counterpart here.
std::string GetAttributes(const std::string& name, const struct stat& status)
{
    std::string text;
    if ((status.st_mode & S_IWUSR) == 0)
        text += 'R';
    if (!name.empty() && name[0] == '.')
        text += 'H';
    return text;
}

std::string ErrorText(const std::string& path, int error)
{
    std::string text = path;
    text += ": ";
    text += std::strerror(error);
    return text;
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    // write may take fewer bytes than it was given, so each round goes on from done; a call broken
    // off by a signal is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes bytes to a temporary name in the target's folder and renames it over the target; on
// failure nothing is left behind and error holds the reason.
bool WriteFileBeside(const std::string& path, const std::string& bytes, std::string& error)
{
    const fs::path target(path);
    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // "/out/a.csv" gives "/out/.a.csv.XXXXXX". The temporary file must share the target's folder,
    // since rename cannot cross file systems.
    std::string pattern = (parent / ".").string();
    pattern += target.filename().string();
    pattern += ".XXXXXX";
    // mkstemp replaces the X characters in place, so it needs a writable, zero-terminated buffer;
    // temp then holds the real name for rename and unlink.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = ErrorText(path, errno);
        return false;
    }
    // A replaced file keeps its permissions; a new one is readable by all, as a created file is.
    struct stat old {};
    // mkstemp creates the file for its owner alone, so the wanted mode has to be set explicitly
    // before the rename.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes);
    // Saved at once, because the close and unlink below may overwrite errno.
    int saved = errno;
    // close can be the first call to report a failed write, so it counts as a failure too, but it
    // does not replace an earlier reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    // rename swaps the name in one step, so a reader opening the target gets either the old
    // content or the complete new one.
    if (ok && std::rename(temp.data(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.data());
        error = ErrorText(path, saved);
    }
    return ok;
}

}  // namespace

bool IsPlainFileName(std::string_view name)
{
    // A zero byte is refused as well, because the system calls take C strings and would end the
    // name there.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The value a"b becomes "a""b". Commas and line breaks need no treatment of their own inside the
// quotes.
std::string QuoteCsvValue(const std::string& value)
{
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

CCsvExport::CCsvExport(tagCSVOPTIONS options) : m_options(std::move(options))
{
    // {3, 99, 7} becomes {3, 7}. BuildTitleLine relies on this when it uses FindColumn's result
    // without a null check, and BuildLine when its default case stands for column 14.
    std::erase_if(m_options.columns, [](int number) { return FindColumn(number) == nullptr; });
    // Lets BuildLine skip GetFileInformation for each file when no column from 12 on was chosen.
    m_bNeedsInfo = std::any_of(m_options.columns.begin(), m_options.columns.end(),
                               [](int number) { return number >= kCsvFirstInfoColumn; });
}

tagCSVRESULT CCsvExport::Export(const std::string& folder, const std::string& outputPath)
{
    // Result and running number start afresh, so one object can export several times.
    m_result = tagCSVRESULT();
    m_nRunning = 1;
    const std::string path = WithSeparator(AbsoluteFolder(folder));
    if (m_options.sub == kCsvSubPerFolder) {
        // The name is joined to every folder of the tree: "../x.csv" would write outside it.
        if (!IsPlainFileName(m_options.name)) {
            m_result.ok = false;
            m_result.error = m_options.name + ": not a plain file name";
            return m_result;
        }
        // A null output makes each folder write its own file; the top folder comes first, then the
        // tree below it.
        WriteFolderCsv(path, nullptr);
        WriteSubfolderCsv(path, nullptr);
        return m_result;
    }
    std::string text;
    if (m_options.title)
        text = BuildTitleLine();
    WriteFolderCsv(path, &text);
    if (m_options.sub == kCsvSubInto)
        WriteSubfolderCsv(path, &text);
    // The text is written once, after all folders are listed, so a newly created output file does
    // not list itself. Unlike the file per folder, it is written even when no file matched.
    WriteOutput(outputPath, text);
    return m_result;
}

void CCsvExport::WriteFolderCsv(const std::string& folder, std::string* output)
{
    const std::string path = WithSeparator(folder);
    std::string own;
    size_t ownLines = 0;
    if (output == nullptr) {
        if (m_options.title)
            own = BuildTitleLine();
        // Each folder's own file numbers from 1, while a shared output carries the number on from
        // folder to folder.
        m_nRunning = 1;
    }
    for (const std::string& name : ListNames(path)) {
        std::string line;
        // The filter goes first, so that files it rejects cost no stat call. BuildLine refuses
        // folders and names that can no longer be read.
        if (!IsTaken(name) || !BuildLine(path, name, line))
            continue;
        (output != nullptr ? *output : own) += line;
        ++m_result.lines;
        ++ownLines;
    }
    // Counted by lines, not by the running number, so that a list without column 1 is written too.
    if (output == nullptr && ownLines > 0)
        WriteOutput(path + m_options.name, own);
}

void CCsvExport::WriteSubfolderCsv(const std::string& folder, std::string* output)
{
    const std::string path = WithSeparator(folder);
    for (const std::string& name : ListNames(path)) {
        if (name.empty() || name[0] == '.')
            continue;
        // Links to folders are not followed: a link back up the tree would never end.
        std::error_code ec;
        // symlink_status looks at the link itself. If it fails, the type is not a directory and
        // the entry is skipped.
        if (!fs::is_directory(fs::symlink_status(path + name, ec)))
            continue;
        const std::string sub = path + name + '/';
        // A folder's own lines come before those of its sub-folders, giving the order a, a/x, b.
        WriteFolderCsv(sub, output);
        WriteSubfolderCsv(sub, output);
    }
}

std::string CCsvExport::BuildTitleLine() const
{
    std::string line;
    for (size_t i = 0; i < m_options.columns.size(); ++i) {
        if (i > 0)
            line += ',';
        line += FindColumn(m_options.columns[i])->title;
    }
    line += kLineEnd;
    return line;
}

bool CCsvExport::IsTaken(const std::string& name) const
{
    const tagCSVFILTER& filter = m_options.filter;
    if (filter.mode == ECsvFilter::AllFiles)
        return true;
    // Both modes other than AllFiles use this same exact comparison, so an empty extension list
    // takes no file.
    const std::string extension = GetFileExtension(name);
    return std::find(filter.extensions.begin(), filter.extensions.end(), extension) != filter.extensions.end();
}

bool CCsvExport::BuildLine(const std::string& folder, const std::string& name, std::string& line)
{
    const std::string full = folder + name;
    struct stat status {};
    // stat follows links: a link to a file is listed with its target's size and time, while a
    // broken link or a link to a folder gives no line.
    if (::stat(full.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    tagFILEINFORMATION info;
    if (m_bNeedsInfo)
        info = GetFileInformation(full, m_options.textExtensions);
    struct tm local {};
    const time_t modified = status.st_mtime;
    localtime_r(&modified, &local);

    // The last dot splits the name: "a.tar.gz" gives "a.tar" and "gz", ".profile" an empty base
    // and "profile", and "README" no extension.
    const size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    bool numbered = false;
    for (size_t i = 0; i < m_options.columns.size(); ++i) {
        if (i > 0)
            line += ',';
        // The folder ends in "/", so the path columns are plain joins. The running number and the
        // size are written without quotes.
        switch (m_options.columns[i]) {
        case 1:
            line += std::to_string(m_nRunning);
            numbered = true;
            break;
        case 2: line += QuoteCsvValue(folder); break;
        case 3: line += QuoteCsvValue(base); break;
        case 4: line += QuoteCsvValue(extension); break;
        case 5: line += QuoteCsvValue(name); break;
        case 6: line += QuoteCsvValue(folder + base); break;
        case 7: line += QuoteCsvValue(full); break;
        case 8: line += std::to_string(static_cast<long>(status.st_size)); break;
        case 9: line += QuoteCsvValue(FormatTime(m_options.year4 ? "%Y/%m/%d" : "%y/%m/%d", local)); break;
        case 10: line += QuoteCsvValue(FormatTime("%H:%M:%S", local)); break;
        case 11: line += QuoteCsvValue(GetAttributes(name, status)); break;
        case 12: line += QuoteCsvValue(info.version); break;
        case 13: line += QuoteCsvValue(info.info1); break;
        default: line += QuoteCsvValue(info.info2); break;
        }
    }
    line += kLineEnd;
    // Advanced once per finished line, and only when column 1 is present; a list naming column 1
    // twice shows the same number in both places.
    if (numbered)
        ++m_nRunning;
    return true;
}

void CCsvExport::WriteOutput(const std::string& path, const std::string& text)
{
    std::string bytes;
    if (m_options.utf8) {
        bytes = kUtf8Bom;
        bytes += text;
    } else {
        size_t unconvertible = 0;
        // The count is added to the total because one export may write many files.
        bytes = Utf8ToCp932(text, &unconvertible);
        m_result.unconvertible += unconvertible;
    }
    std::string error;
    if (WriteFileBeside(path, bytes, error)) {
        ++m_result.files;
        return;
    }
    // A failure does not stop the export: the remaining folders are still written, ok stays false
    // after later successes, and error keeps the latest failure.
    m_result.ok = false;
    m_result.error = error;
}
