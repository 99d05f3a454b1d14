// Running one command of the tool in the test's own process, its two outputs caught in files.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct tagCOMMANDRUN {
    int status = -1;
    std::string out;
    std::string err;
};

// What was written to f; closes it.
inline std::string ReadBack(std::FILE* f)
{
    std::rewind(f);
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

// command: RunCommandLine, RunInfoCommand, ...; args as that function takes them.
inline tagCOMMANDRUN RunCommandCaught(int (*command)(int, char**, std::FILE*, std::FILE*), std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    tagCOMMANDRUN run;
    run.status = command(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = ReadBack(out);
    run.err = ReadBack(err);
    return run;
}

// The same for a command that writes only to err (render, print, print-list).
inline tagCOMMANDRUN RunCommandCaught(int (*command)(int, char**, std::FILE*), std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    std::FILE* err = std::tmpfile();
    tagCOMMANDRUN run;
    run.status = command(static_cast<int>(argv.size()), argv.data(), err);
    run.err = ReadBack(err);
    return run;
}
