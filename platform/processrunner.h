// Starting other programs: always a program with an argument list, never a shell, so no name
// or setting can change what runs. Either waited for (on a worker), with a time limit and its
// output kept, or left running on its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct tagPROCESSRESULT {
    bool started = false;   // false: the program is missing or cannot be run
    bool timedOut = false;  // killed at the time limit
    int exitCode = -1;      // the exit status when it ended normally; -1 when it crashed
    std::string output;     // standard output and error together, cut at kMaxProcessOutput bytes
};

constexpr size_t kMaxProcessOutput = 1 << 20;

// The full path of a program found on PATH (or the path itself when it names an executable
// file); "" when there is none.
std::string FindProgram(const std::string& program);

// Runs the program in workingFolder with extra variables added to the environment and waits at
// most timeoutMs for it. For a worker thread: it blocks.
tagPROCESSRESULT RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingFolder,
                            const std::vector<std::pair<std::string, std::string>>& env, int timeoutMs);

// Starts the program detached in workingFolder ("" for the current one); false when it could
// not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingFolder = {});
