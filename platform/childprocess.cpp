// posix_spawn with a pipe for standard output and poll for the time limit. No Qt: the helper is
// started from worker threads that run no event loop.
#include "platform/childprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

using FClock = std::chrono::steady_clock;

// Closes its descriptor on every return path. It holds -1 once the descriptor has been closed by
// hand.
struct CFd {
    int fd = -1;
    ~CFd()
    {
        if (fd >= 0)
            close(fd);
    }
};

// Blocks until the child is reaped, retrying when a signal interrupts the wait. It is called after
// SIGKILL, so the wait is for a child already told to die.
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Reads until the end of the output, the bound or the deadline; the status says which.
EChildStatus CollectOutput(int fd, FClock::time_point deadline, size_t maxOutput, std::vector<uint8_t>& output)
{
    uint8_t buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - FClock::now()).count();
        // The remainder is cut to whole milliseconds, so less than one millisecond left counts as
        // timed out.
        if (left <= 0)
            return EChildStatus::TimedOut;
        pollfd item{fd, POLLIN, 0};
        const int ready = poll(&item, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return ready == 0 ? EChildStatus::TimedOut : EChildStatus::Exited;
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return EChildStatus::Exited;
        // Exactly maxOutput bytes are accepted. With a bound of 100000 and 65536 bytes held, a
        // read of 40000 makes 105536: that chunk is dropped and the output stays at 65536.
        if (output.size() + static_cast<size_t>(count) > maxOutput)
            return EChildStatus::TooMuchOutput;
        output.insert(output.end(), buffer, buffer + count);
    }
}

}  // namespace

tagCHILDRESULT RunChildProcess(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                               size_t maxOutput)
{
    tagCHILDRESULT result;
    if (argv.empty())
        return result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return result;
    CFd readEnd{fds[0]};
    CFd writeEnd{fds[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The duplicate on descriptor 1 survives exec, while both original pipe ends are close-on-exec
    // and vanish from the child.
    posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The pointers refer to the strings in argv, which must stay unchanged until the spawn
    // returns; the array has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return result;
    // The parent's copy of the write end must go before reading: while it is open, the pipe would
    // not report its end. The -1 keeps the destructor from closing a number that another thread
    // may have been given since.
    close(writeEnd.fd);
    writeEnd.fd = -1;

    const FClock::time_point deadline = FClock::now() + limit;
    const EChildStatus collected = CollectOutput(readEnd.fd, deadline, maxOutput, result.output);
    // What was read before the kill stays in result.output; reaping the child leaves no zombie
    // behind.
    if (collected != EChildStatus::Exited) {
        kill(pid, SIGKILL);
        WaitFor(pid);
        result.status = collected;
        return result;
    }
    // The output ended; a child that closed it early and lingers is held to the same deadline.
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            break;
        if (FClock::now() >= deadline) {
            kill(pid, SIGKILL);
            WaitFor(pid);
            result.status = EChildStatus::TimedOut;
            return result;
        }
        // waitpid has no time limit of its own, so the exit is checked about once a millisecond.
        usleep(1000);
    }
    if (WIFSIGNALED(status)) {
        result.status = EChildStatus::Crashed;
    } else {
        result.status = EChildStatus::Exited;
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}
