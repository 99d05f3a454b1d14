// Archive jobs.
#include "tools/archiver.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/processrunner.h"
#include "tools/selectionpaths.h"

namespace {

constexpr int kListTimeoutMs = 60 * 1000;

bool IsFile(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isFile();
}

// A hidden name beside the archive that keeps its extension (the archivers look at it).
std::string WorkCopyPath(const std::string& archive)
{
    const quint32 token = QRandomGenerator::global()->generate();
    return FolderOf(archive) + ".zum-" + std::to_string(token) + "-" + FileNameOf(archive);
}

tagARCHIVERESULT Failure(std::string detail, EArchiveStatus status = EArchiveStatus::Failed)
{
    tagARCHIVERESULT result;
    result.status = status;
    result.detail = std::move(detail);
    return result;
}

// The members the archive has that are files of the folder now: what a freshen may replace.
// ok is false when the archive lists nothing (it is damaged or not an archive).
std::vector<std::string> FreshenMembers(const tagARCHIVEJOB& job, bool& ok)
{
    std::vector<std::string> members;
    const std::vector<std::string> names = ListArchive(job.type, job.archive, &ok);
    ok = ok && !names.empty();
    for (const std::string& name : names)
        if (name.find('/') == std::string::npos && IsFile(job.folder + name))
            members.push_back(name);
    return members;
}

// lha keeps the archive it updated as "<name without extension>.bak" beside it.
void RemoveBackup(const std::string& work)
{
    const size_t dot = work.rfind('.');
    if (dot != std::string::npos && dot > work.rfind('/'))
        QFile::remove(QString::fromStdString(work.substr(0, dot) + ".bak"));
}

}  // namespace

std::vector<std::string> ListArchive(EArchiveType type, const std::string& archive, bool* ok)
{
    const tagPROCESSCALL call = BuildListCommand(type, archive);
    const tagPROCESSRESULT run = RunProgram(call.program, call.args, FolderOf(archive), call.env, kListTimeoutMs);
    if (ok)
        *ok = run.started && run.exitCode == 0;
    return run.started && run.exitCode == 0 ? ParseArchiveListing(type, run.output) : std::vector<std::string>();
}

tagARCHIVERESULT RunArchiveJob(const tagARCHIVEJOB& job)
{
    const char* program = ArchiverProgram(job.type);
    if (FindProgram(program).empty())
        return Failure(program, EArchiveStatus::NoProgram);
    const bool existed = IsFile(job.archive);
    std::vector<std::string> members = job.members;
    // The archive is never its own member.
    if (FolderOf(job.archive) == job.folder)
        std::erase(members, FileNameOf(job.archive));
    if (job.freshen) {
        bool listed = false;
        members = FreshenMembers(job, listed);
        if (!listed)
            return Failure(job.archive);
        if (members.empty()) {
            tagARCHIVERESULT nothing;
            nothing.status = EArchiveStatus::Ok;
            nothing.existedBefore = existed;
            return nothing;
        }
    }
    // What the archive holds must still be there afterwards; an archive that lists nothing is
    // refused (lha would take a damaged one for an empty one and write a new one over it).
    std::vector<std::string> expected = members;
    if (existed) {
        bool listed = false;
        std::vector<std::string> old = ListArchive(job.type, job.archive, &listed);
        if (!listed || old.empty())
            return Failure(job.archive);
        expected.insert(expected.end(), old.begin(), old.end());
    }
    const std::string work = WorkCopyPath(job.archive);
    const QString workName = QString::fromStdString(work);
    if (existed && !QFile::copy(QString::fromStdString(job.archive), workName))
        return Failure(work);
    const tagPROCESSCALL call = BuildAddCommand(job.type, work, members);
    const tagPROCESSRESULT run = RunProgram(call.program, call.args, job.folder, call.env, job.timeoutMs);
    if (job.type == EArchiveType::Lzh)
        RemoveBackup(work);
    // The exit status alone is not enough (lha ends with 0 after any failure): every member, old
    // and new, must be in the listing of the copy.
    bool listed = false;
    const std::vector<std::string> names = run.started && run.exitCode == 0 && !run.timedOut
                                               ? ListArchive(job.type, work, &listed)
                                               : std::vector<std::string>();
    const std::set<std::string> present(names.begin(), names.end());
    const bool complete = listed && std::all_of(expected.begin(), expected.end(), [&](const std::string& name) {
        return present.contains(name);
    });
    if (!complete || std::rename(work.c_str(), job.archive.c_str()) != 0) {
        QFile::remove(workName);
        return Failure(run.output.empty() ? job.archive : run.output);
    }
    tagARCHIVERESULT result;
    result.status = EArchiveStatus::Ok;
    result.existedBefore = existed;
    return result;
}
