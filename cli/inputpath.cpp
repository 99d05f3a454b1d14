// Opens an input once to tell "missing or unreadable" (an error) from "opens but cannot be shown"
// (the icon).
#include "cli/inputpath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string GetOpenError(const std::string& path, bool folder)
{
    // O_NONBLOCK: opening a pipe without a writer for reading would otherwise wait for one.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (folder ? O_DIRECTORY : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int error = errno;
    std::string message = "cannot open ";
    message += path;
    message += ": ";
    message += std::strerror(error);
    return message;
}
