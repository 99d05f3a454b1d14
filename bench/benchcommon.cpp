// Loading the benchmark inputs and timing passes over them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "benchcommon.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>

// Loads benchmark inputs into memory in a fixed order, times a callback over them and runs child
// programs. LoadBenchFiles takes its paths from ListBenchFiles; MeasureRates hands each loaded
// file to the callback and reduces the rates of its runs with Median, which sorts its own copy
// and, of four values, returns the third. RunProgram and ProcessMegabytes share no state with the
// timing.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::filesystem::path> ListBenchFiles(const std::filesystem::path& folder,
                                                  std::initializer_list<const char*> exts)
{
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty list instead of an exception.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(exts.begin(), exts.end(), ext) != exts.end())
            paths.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives every run the same sequence of files.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<tagBENCHFILE> LoadBenchFiles(const std::filesystem::path& folder, std::initializer_list<const char*> exts)
{
    std::vector<tagBENCHFILE> files;
    for (const std::filesystem::path& path : ListBenchFiles(folder, exts)) {
        std::ifstream in(path, std::ios::binary);
        files.push_back({path.string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    return files;
}

size_t TotalBytes(const std::vector<tagBENCHFILE>& files)
{
    size_t total = 0;
    for (const tagBENCHFILE& f : files)
        total += f.bytes.size();
    return total;
}

tagRATES MeasureRates(const std::vector<tagBENCHFILE>& files, int runs, int passes,
                      const std::function<size_t(const tagBENCHFILE&)>& loadOne)
{
    auto timePass = [&](size_t& records) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const tagBENCHFILE& f : files)
            records += loadOne(f);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    size_t warmUp = 0;
    timePass(warmUp);

    const double mb = TotalBytes(files) / 1e6;
    std::vector<double> rates;
    std::vector<double> recordRates;
    for (int r = 0; r < runs; ++r) {
        double seconds = 0;
        size_t records = 0;
        for (int k = 0; k < passes; ++k)
            seconds += timePass(records);
        // One rate covers all passes of a run: 3 passes over 20 MB in 0.5 s give 120 MB/s, a MB
        // being 10^6 bytes.
        rates.push_back(passes * mb / seconds);
        recordRates.push_back(records / seconds);
    }
    tagRATES result;
    // runs must be at least 1, as Median and the maximum below both need a value.
    result.medianMBps = Median(rates);
    result.bestMBps = *std::max_element(rates.begin(), rates.end());
    result.medianRecordsPerSecond = Median(recordRates);
    return result;
}

extern char** environ;

int RunProgram(const std::vector<std::string>& args, std::string* out, bool quietErrors)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (quietErrors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the arguments by this null. The other pointers borrow from
    // args, which outlives the call.
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading, or the loop below would never see
    // end of file.
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n;
    // The pipe is drained even without out, so that a child with much output does not block on a
    // full pipe; only then is it waited for.
    while (spawned == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        if (out)
            out->append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

double ProcessMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string name(field);
    std::string line;
    // rfind at position 0 is a prefix test. The value is in kB and stod stops at the unit, so
    // "2048 kB" gives 2.
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::stod(line.substr(name.size())) / 1024.0;
    return 0;
}
