// Making, adding to and freshening an archive with the archiver programs, so that nothing is
// lost: the archiver works on a copy beside the archive, the copy is listed back and checked,
// and only then renamed onto the archive. A failed or half-finished run leaves the old archive
// as it was and no stray copy behind. Blocks: for a worker.
#pragma once

#include <string>
#include <vector>

#include "tools/archivecommand.h"

struct tagARCHIVEJOB {
    EArchiveType type = EArchiveType::None;
    std::string folder;     // the folder the members are in and the archiver runs in, with "/"
    std::string archive;    // the archive's full path
    std::vector<std::string> members;  // names in folder; empty with freshen
    bool freshen = false;   // replace the members the archive has by the folder's newer files
    int timeoutMs = 10 * 60 * 1000;
};

enum class EArchiveStatus { Ok, NoProgram, Failed };

struct tagARCHIVERESULT {
    EArchiveStatus status = EArchiveStatus::Failed;
    bool existedBefore = false;
    std::string detail;   // why it failed: the archiver's output or the step that failed
};

tagARCHIVERESULT RunArchiveJob(const tagARCHIVEJOB& job);

// The members of an archive as its archiver lists them; empty when it cannot be listed.
std::vector<std::string> ListArchive(EArchiveType type, const std::string& archive, bool* ok = nullptr);
