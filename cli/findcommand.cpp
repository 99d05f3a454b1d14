// The search runs as the window's drawing search does, with every drawing text counted; the
// results are printed in path order so that two runs can be compared.
#include "cli/findcommand.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/asciitext.h"
#include "browse/filesearch.h"
#include "browse/findrules.h"
#include "browse/textfold.h"
#include "browse/textindex.h"
#include "cli/argparse.h"
#include "cli/exitcodes.h"
#include "display/workerpool.h"

namespace {

// Runs two commands over folders of drawings: one searches them for names and texts, the other
// brings the text index up to date. Both parse their arguments first, then check that a root is a
// folder, and hand the work to the shared worker pool. They use the index at the same default
// path, so what the index command stores is there for a search with --index. Results go to out;
// messages and progress go to err.
int UsageError(std::FILE* err, const char* command, const char* usage, const std::string& message)
{
    std::fprintf(err, "zumira6-cli %s: %s\n", command, message.c_str());
    std::fputs(usage, err);
    return kExitUsage;
}

// Accepts a list such as "dwg,.DXF" and stores "dwg" and "dxf": lower case, one leading dot
// removed. An empty item, also after a trailing comma or from an empty text, is refused, as is one
// with a "/". On failure the list may be partly filled, so the caller must drop it.
bool ParseExtensions(std::string_view text, std::vector<std::string>& extensions)
{
    extensions.clear();
    while (true) {
        const size_t comma = text.find(',');
        std::string extension = ToLowerAscii(std::string(text.substr(0, comma)));
        if (!extension.empty() && extension.front() == '.')
            extension.erase(0, 1);
        if (extension.empty() || extension.find('/') != std::string::npos)
            return false;
        extensions.push_back(extension);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

// The error_code form does not throw on a file system error; a path that is missing or cannot be
// examined simply gives false.
bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

struct tagFINDARGUMENTS {
    tagFINDQUERY query;
    bool bIndex = false;
};

// 0 when the arguments make a query, else the usage error's status after its message.
int ParseFindArguments(int argc, char** argv, tagFINDARGUMENTS& args, std::FILE* err)
{
    // The defaults stand before the loop, so an option replaces them: all drawing extensions,
    // sub-folders included, drawing texts searched.
    args.query.extensions = GetDrawingExtensions();
    args.query.bSubFolders = true;
    args.query.bDrawingTexts = true;
    std::vector<std::string_view> seen;
    std::vector<std::string> roots;
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--") {
            options = false;
            continue;
        }
        // Only two dashes mark an option here, so "-old" is taken as a ROOT.
        if (!options || !arg.starts_with("--")) {
            roots.emplace_back(arg);
            continue;
        }
        if (IsRepeatedOption(seen, arg))
            return UsageError(err, "find", kFindUsage, RepeatedOptionError(arg));
        if (arg == "--index") {
            args.bIndex = true;
            continue;
        }
        if (arg != "--text" && arg != "--name" && arg != "--ext" && arg != "--sub")
            return UsageError(err, "find", kFindUsage, UnknownArgumentError(arg));
        if (i + 1 >= argc)
            return UsageError(err, "find", kFindUsage, MissingValueError(arg));
        // Whatever comes next is the value, even "--" or another option's name, which allows a
        // search for such a text.
        const std::string_view value = argv[++i];
        int sub = 1;
        // The --ext branch parses inside its condition: a good list makes the condition false, and
        // the chain then passes the --sub test without effect.
        if (arg == "--text")
            args.query.textFilter = FoldText(value);
        else if (arg == "--name")
            args.query.nameFilter = FoldText(value);
        else if (arg == "--ext" && !ParseExtensions(value, args.query.extensions))
            return UsageError(err, "find", kFindUsage, BadValueError(arg, value));
        else if (arg == "--sub") {
            if (!ParseIntArgument(value, 0, 1, sub))
                return UsageError(err, "find", kFindUsage, BadValueError(arg, value));
            args.query.bSubFolders = sub == 1;
        }
    }
    // Counted only after the loop, so an unknown option or a bad value is reported before a
    // missing or surplus ROOT.
    if (roots.size() != 1)
        return UsageError(err, "find", kFindUsage, roots.empty() ? "missing ROOT" : "one ROOT only");
    args.query.folder = NormaliseLookIn(roots.front());
    return kExitOk;
}

}  // namespace

int RunFindCommand(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    tagFINDARGUMENTS args;
    if (const int status = ParseFindArguments(argc, argv, args, err); status != kExitOk)
        return status;
    if (!IsFolder(args.query.folder)) {
        std::fprintf(err, "zumira6-cli find: %s: not a folder\n", args.query.folder.c_str());
        return kExitLoadFailed;
    }
    CTextIndex index(CTextIndex::GetDefaultPath());
    bool useIndex = args.bIndex;
    // The index is opened only when it was asked for and can answer this query. If opening fails,
    // the search goes on by reading the files, so the failure costs time but not the result.
    if (useIndex && CTextIndex::CanAnswer(args.query) && !index.Open()) {
        std::fprintf(err, "zumira6-cli find: the text index cannot be used (%s); the files are read\n",
                     index.GetError().c_str());
        useIndex = false;
    }
    std::vector<tagFINDRESULT> results;
    std::mutex mutex;
    const std::atomic<bool> cancel = false;
    // The search gets a worker pool, so results may arrive from several threads; the lock guards
    // the shared vector. The cancel flag is constant, so nothing here ends a search early.
    SearchDrawings(args.query, useIndex ? &index : nullptr, cancel, [&](tagFINDRESULT&& result) {
        const std::lock_guard lock(mutex);
        results.push_back(std::move(result));
    }, {}, GetWorkerPool());
    // The order of arrival depends on the workers; sorting by path makes the output repeatable.
    std::sort(results.begin(), results.end(), [](const tagFINDRESULT& a, const tagFINDRESULT& b) { return a.path < b.path; });
    for (const tagFINDRESULT& result : results) {
        std::string first = result.matches.empty() ? std::string() : result.matches.front().text;
        // A tab separates path and text, and a line break ends the result, so both become blanks
        // within the text: "A", tab, "B" prints as "A B". Only the first match of a drawing is
        // shown.
        std::replace_if(first.begin(), first.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
        std::fprintf(out, "%s\t%s\n", result.path.c_str(), first.c_str());
    }
    // A search that finds nothing ends with 1, so a script can test for a hit by the exit status
    // alone.
    return results.empty() ? kExitLoadFailed : kExitOk;
}

// Handles any number of roots in turn with one opened index. A root that fails is reported and
// skipped, and the others are still updated.
int RunIndexCommand(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    std::vector<std::string> roots;
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--")
            options = false;
        else if (options && arg.starts_with("--"))
            return UsageError(err, "index", kIndexUsage, UnknownArgumentError(arg));
        else
            roots.emplace_back(arg);
    }
    if (roots.empty())
        return UsageError(err, "index", kIndexUsage, "missing ROOT");
    CTextIndex index(CTextIndex::GetDefaultPath());
    if (!index.Open()) {
        std::fprintf(err, "zumira6-cli index: %s: %s\n", CTextIndex::GetDefaultPath().c_str(), index.GetError().c_str());
        return kExitLoadFailed;
    }
    // Progress is meant for a person watching: when err goes to a file or a pipe, the rewritten
    // lines would only clutter it.
    const bool terminal = isatty(fileno(err)) != 0;
    int status = kExitOk;
    for (const std::string& root : roots) {
        tagFINDQUERY scope;
        scope.folder = NormaliseLookIn(root);
        scope.bSubFolders = true;
        if (!IsFolder(scope.folder)) {
            std::fprintf(err, "zumira6-cli index: %s: not a folder\n", root.c_str());
            // The status is never set back to 0, so one failed root decides the exit status even
            // if later ones succeed.
            status = kExitLoadFailed;
            continue;
        }
        tagINDEXCOUNTS counts;
        const std::atomic<bool> cancel = false;
        const bool done = index.Update(scope, cancel, GetWorkerPool(), counts, [&](int seen, int read) {
            // The carriage return moves back to the start of the line, so each report overwrites
            // the one before.
            if (terminal && (read % 64 == 0 || seen % 1024 == 0))
                std::fprintf(err, "\r%s: %d drawings, %d read", scope.folder.c_str(), seen, read);
        });
        // Ends the progress line, so that the error or the summary starts on a line of its own.
        if (terminal)
            std::fputs("\n", err);
        if (!done) {
            std::fprintf(err, "zumira6-cli index: %s: %s\n", root.c_str(), index.GetError().c_str());
            status = kExitLoadFailed;
            continue;
        }
        std::fprintf(out, "%s\t%d read\t%d unchanged\t%d dropped\n", scope.folder.c_str(), counts.nRead, counts.nKept,
                     counts.nDropped);
    }
    return status;
}
