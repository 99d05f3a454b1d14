// zumira6-plugin-host: loads picture plug-ins in a process of its own, so that a plug-in that
// crashes or hangs costs the viewer one picture and nothing else. Started once per folder listing
// and once per picture; it holds no state between runs.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/host/hostdecode.h"
#include "plugins/hostprotocol.h"

namespace {

// The answers go to a copy of standard output; standard output itself becomes /dev/null, so
// that whatever a plug-in prints cannot be taken for an answer.
FILE* TakeOverOutput()
{
    const int answers = dup(1);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (answers < 0 || null < 0 || dup2(null, 1) < 0)
        return nullptr;
    close(null);
    fcntl(answers, F_SETFD, FD_CLOEXEC);
    return fdopen(answers, "wb");
}

int List(FILE* out, int argc, char** argv)
{
    for (int i = 2; i < argc; ++i) {
        const std::string line = DescribePlugin(argv[i]);
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
    return 0;
}

int Decode(FILE* out, int argc, char** argv)
{
    if (argc < 4)
        return 2;
    char* end = nullptr;
    const long size = std::strtol(argv[3], &end, 10);
    if (*end != '\0' || size < 0 || size > 65536)
        return 2;
    std::vector<std::string> plugins(argv + 4, argv + argc);
    const std::vector<uint8_t> answer = DecodeWithPlugins(argv[2], static_cast<int>(size), plugins);
    return std::fwrite(answer.data(), 1, answer.size(), out) == answer.size() && std::fflush(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    FILE* out = TakeOverOutput();
    if (!out)
        return 1;
    // Once the answer is out the process ends at once: what the plug-ins leave behind (leaks,
    // static destructors that crash) cannot spoil an answer given.
    if (argc >= 2 && kHostList == argv[1])
        std::_Exit(List(out, argc, argv));
    if (argc >= 3 && kHostDecode == argv[1])
        std::_Exit(Decode(out, argc, argv));
    std::fprintf(stderr, "usage: zumira6-plugin-host --list <plug-in>... | --decode <file> <size> <plug-in>...\n");
    return 2;
}
