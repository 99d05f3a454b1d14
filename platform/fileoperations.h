// Copying and moving files and folders into a folder, asking before anything is overwritten:
// a move on the same device is a rename, across devices a copy that is verified before the source
// is deleted. Runs synchronously on the caller's thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class EFileOperation { Copy, Move };
enum class EOverwrite { Yes, No, YesAll, NoAll, Cancel };

// Asked once per existing target file (a full path) unless an earlier answer was YesAll or NoAll.
using FOverwriteQuestion = std::function<EOverwrite(const std::string& target)>;

struct tagFILEOPRESULT {
    std::vector<std::string> errors;  // "path: reason", one per item that failed
    int done = 0;                     // the files, links and folders copied or moved
    bool cancelled = false;           // the question was answered Cancel; nothing after it was done
};

// Copies or moves each source (a file, link or folder; a trailing "/" is ignored) into
// targetFolder under its own name. Symbolic links are copied as links, never followed; a folder
// meeting a folder of the same name is merged; a file never replaces a folder nor a folder a file.
// A copied file is written beside its target and renamed onto it, so no target is ever half
// written. Files that are not regular (FIFOs, devices) are refused unless a rename moves them.
tagFILEOPRESULT CopyOrMoveFiles(EFileOperation operation, const std::vector<std::string>& sources,
                                const std::string& targetFolder, const FOverwriteQuestion& ask);
// true when both paths lie on the same device (a move there is a rename); false when either
// cannot be reached.
bool IsSameDevice(const std::string& a, const std::string& b);

enum class ERenameResult { Renamed, Exists, Vanished, Failed };
// Renames from to to, never replacing what is at to (checked and renamed in one step where the
// file system allows it).
ERenameResult RenameNoReplace(const std::string& from, const std::string& to);

enum class EMakeFolderResult { Made, Exists, Failed };
EMakeFolderResult CreateFolder(const std::string& path);
// True when this user may write the file itself (its folder decides whether it can be renamed).
bool IsWritableByUser(const std::string& path);
