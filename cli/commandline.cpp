// Finds the command by its name and answers the help and version requests before any command
// loads the settings or starts Qt.
#include "cli/commandline.h"

#include <cstring>
#include <string_view>

#include "base/buildinfo.h"
#include "cli/argparse.h"
#include "cli/csvcommand.h"
#include "cli/dumpcommand.h"
#include "cli/exitcodes.h"
#include "cli/findcommand.h"
#include "cli/infocommand.h"
#include "cli/printcommand.h"
#include "cli/printlistcommand.h"
#include "cli/rendercommand.h"
#include "cli/settingscommand.h"
#include "cli/thumbnailcommand.h"
#include "info/summaryinformation.h"

namespace {

// Dispatches the process's arguments to one command through a constant table that also supplies
// the help texts. RunCommandLine first answers the requests that need no command (help, version),
// then looks the name up, then checks the remaining arguments for a help request, and only after
// that sets up the Office probe and runs the command. The command's return value becomes the exit
// status unchanged.
constexpr char kIntroduction[] =
    "usage: zumira6-cli COMMAND [OPTION]... [--] [ARGUMENT]...\n"
    "       zumira6-cli help COMMAND | --help | --version\n"
    "The viewer's readers, probes and painting without a window.\n\n";

constexpr char kExitStatusText[] =
    "\nExit status: 0 done, 1 an input could not be opened or read or an output could not be\n"
    "written, 2 a usage error. \"--\" ends the options; an option given twice is a usage error.\n";

// A row here is all that lookup, the usage list and the help need to know a command, and the usage
// list follows the order of the rows. The lambdas capture nothing, so they convert to the plain
// function pointer run, and they level out the differing stream parameters of the Run functions.
// They name stdout and stderr themselves: the out and err given to RunCommandLine do not reach a
// command.
constexpr tabCLICOMMAND kCommands[] = {
    {"dump", kDumpUsage, kDumpHelp, [](int argc, char** argv) { return RunDumpCommand(argc, argv, stdout); }},
    {"render", kRenderUsage, kRenderHelp, [](int argc, char** argv) { return RunRenderCommand(argc, argv, stderr); }},
    {"info", kInfoUsage, kInfoHelp,
     [](int argc, char** argv) { return RunInfoCommand(argc, argv, stdout, stderr); }},
    {"csv", kCsvUsage, kCsvHelp, [](int argc, char** argv) { return RunCsvCommand(argc, argv, stderr); }},
    {"settings", kSettingsUsage, kSettingsHelp,
     [](int argc, char** argv) { return RunSettingsCommand(argc, argv, stdout); }},
    {"print", kPrintUsage, kPrintHelp, [](int argc, char** argv) { return RunPrintCommand(argc, argv, stderr); }},
    {"print-list", kPrintListUsage, kPrintListHelp,
     [](int argc, char** argv) { return RunPrintListCommand(argc, argv, stderr); }},
    {"thumbnail", kThumbnailUsage, kThumbnailHelp,
     [](int argc, char** argv) { return RunThumbnailCommand(argc, argv, stderr); }},
    {"find", kFindUsage, kFindHelp, [](int argc, char** argv) { return RunFindCommand(argc, argv, stdout, stderr); }},
    {"index", kIndexUsage, kIndexHelp,
     [](int argc, char** argv) { return RunIndexCommand(argc, argv, stdout, stderr); }},
};

// Compares whole names, so "print" does not find "print-list". The pointer leads into the constant
// table and stays valid; nullptr means no such command.
const tabCLICOMMAND* FindCommand(std::string_view name)
{
    for (const tabCLICOMMAND& command : kCommands)
        if (name == command.name)
            return &command;
    return nullptr;
}

void PrintUsages(std::FILE* to)
{
    for (const tabCLICOMMAND& command : kCommands)
        std::fputs(command.usage, to);
}

int PrintHelp(std::FILE* out)
{
    std::fputs(kIntroduction, out);
    PrintUsages(out);
    std::fputs("\n\"zumira6-cli help COMMAND\" or \"zumira6-cli COMMAND --help\" describes the options.\n", out);
    std::fputs(kExitStatusText, out);
    return kExitOk;
}

int PrintCommandHelp(const tabCLICOMMAND& command, std::FILE* out)
{
    std::fputs(command.usage, out);
    std::fputs(command.help, out);
    std::fputs(kExitStatusText, out);
    return kExitOk;
}

int UnknownCommand(std::string_view name, std::FILE* err)
{
    // A string_view need not end in a null byte, so the length goes along as the precision.
    std::fprintf(err, "zumira6-cli: unknown command %.*s\n", static_cast<int>(name.size()), name.data());
    std::fputs("\"zumira6-cli --help\" lists the commands.\n", err);
    return kExitUsage;
}

// Takes the arguments after the word "help": none gives the general help, one names a command.
int RunHelpCommand(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    if (argc == 0)
        return PrintHelp(out);
    // The second argument is the surplus one: "help csv dump" reports "dump".
    if (argc > 1) {
        std::fprintf(err, "zumira6-cli help: %s\n", UnknownArgumentError(argv[1]).c_str());
        return kExitUsage;
    }
    const tabCLICOMMAND* command = FindCommand(argv[0]);
    return command != nullptr ? PrintCommandHelp(*command, out) : UnknownCommand(argv[0], err);
}

}  // namespace

int RunCommandLine(int argc, char** argv, std::FILE* out, std::FILE* err)
{
    if (argc < 2) {
        std::fputs(kIntroduction, err);
        PrintUsages(err);
        return kExitUsage;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h")
        return PrintHelp(out);
    if (name == "--version") {
        std::fprintf(out, "%s\n", FormatVersionLine("zumira6-cli").c_str());
        return kExitOk;
    }
    if (name == "help")
        return RunHelpCommand(argc - 2, argv + 2, out, err);
    const tabCLICOMMAND* command = FindCommand(name);
    if (command == nullptr)
        return UnknownCommand(name, err);
    // Checked before the command sees its arguments, so "csv --help" works without a FOLDER, which
    // the command itself would demand.
    if (IsHelpAsked(argc - 2, argv + 2))
        return PrintCommandHelp(*command, out);
    // The info and csv commands probe Office files; libgsf is set up before anything else runs.
    InitOfficeProbe();
    // Program and command name are cut off: "zumira6-cli csv DIR --sub 1" has an argc of 5, and
    // the command gets the 3 arguments from DIR on.
    return command->run(argc - 2, argv + 2);
}
