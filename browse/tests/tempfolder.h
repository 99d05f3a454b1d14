// A temporary folder for the browse tests, filled with files of chosen names (raw bytes), sizes
// and modification times, sub-folders, links and FIFOs.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdint>
#include <string>

class CBrowseTestFolder {
public:
    bool IsValid() const { return m_dir.isValid(); }
    // The folder with its trailing "/".
    std::string GetPath() const { return m_dir.path().toStdString() + "/"; }

    // A file of size bytes (sparse) last written at time seconds since the epoch.
    bool AddFile(const std::string& name, uint64_t size = 0, int64_t time = 1000000000) const
    {
        const std::string path = GetPath() + name;
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const bool sized = ftruncate(fd, static_cast<off_t>(size)) == 0;
        close(fd);
        return sized && SetTime(name, time);
    }
    bool SetTime(const std::string& name, int64_t time) const
    {
        const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
        return utimensat(AT_FDCWD, (GetPath() + name).c_str(), times, 0) == 0;
    }
    bool AddFolder(const std::string& name) const { return mkdir((GetPath() + name).c_str(), 0755) == 0; }
    bool AddLink(const std::string& name, const std::string& target) const
    {
        return symlink(target.c_str(), (GetPath() + name).c_str()) == 0;
    }
    bool AddFifo(const std::string& name) const { return mkfifo((GetPath() + name).c_str(), 0644) == 0; }

private:
    QTemporaryDir m_dir;
};
