// zumira6-cli: the headless face of the viewer, on the same code paths as the window.
#include <cstdio>
#include <cstring>

#include "cli/csvcommand.h"
#include "cli/dumpcommand.h"
#include "cli/infocommand.h"
#include "cli/rendercommand.h"
#include "cli/settingscommand.h"
#include "cli/thumbnailcommand.h"
#include "info/summaryinformation.h"

namespace {

int PrintUsage()
{
    std::fputs(kDumpUsage, stderr);
    std::fputs(kRenderUsage, stderr);
    std::fputs(kInfoUsage, stderr);
    std::fputs(kCsvUsage, stderr);
    std::fputs(kSettingsUsage, stderr);
    std::fputs(kThumbnailUsage, stderr);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return PrintUsage();
    // The info and csv commands probe Office files; libgsf is set up before anything else runs.
    InitOfficeProbe();
    if (std::strcmp(argv[1], "dump") == 0)
        return RunDumpCommand(argc - 2, argv + 2, stdout);
    if (std::strcmp(argv[1], "render") == 0)
        return RunRenderCommand(argc - 2, argv + 2, stderr);
    if (std::strcmp(argv[1], "info") == 0)
        return RunInfoCommand(argc - 2, argv + 2, stdout, stderr);
    if (std::strcmp(argv[1], "csv") == 0)
        return RunCsvCommand(argc - 2, argv + 2, stderr);
    if (std::strcmp(argv[1], "settings") == 0)
        return RunSettingsCommand(argc - 2, argv + 2, stdout);
    if (std::strcmp(argv[1], "thumbnail") == 0)
        return RunThumbnailCommand(argc - 2, argv + 2, stderr);
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintUsage();
        return 0;
    }
    return PrintUsage();
}
