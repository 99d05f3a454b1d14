// A short-lived child program run with an argument list (never through a shell), its standard
// output collected up to a bound, stopped when it overruns its time limit.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class EChildStatus {
    Exited,         // ended by itself; exitCode holds its status
    Crashed,        // ended by a signal
    TimedOut,       // killed at the time limit
    TooMuchOutput,  // killed when its output passed the bound
    StartFailed,    // the program could not be started
};

struct tagCHILDRESULT {
    EChildStatus status = EChildStatus::StartFailed;
    int exitCode = -1;
    std::vector<uint8_t> output;  // what it wrote before it ended, also when it crashed
};

// Runs argv[0] (a path) with argv; standard input and error are /dev/null. Waits at most limit,
// then kills it (SIGKILL) and reaps it. Safe on any thread.
tagCHILDRESULT RunChildProcess(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                               size_t maxOutput);
