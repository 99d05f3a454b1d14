/*
 * Returns the version and commit macros from zumbuildinfo.h and joins them to a program name,
 * dropping the parentheses when the commit is empty.
 */
#include "base/buildinfo.h"

#include "zumbuildinfo.h"

std::string_view GetBuildVersion()
{
    return ZUM_BUILD_VERSION;
}

std::string_view GetBuildCommit()
{
    return ZUM_BUILD_COMMIT;
}

std::string FormatVersionLine(std::string_view name)
{
    std::string line{name};
    line += ' ';
    line += GetBuildVersion();
    if (!GetBuildCommit().empty()) {
        line += " (";
        line += GetBuildCommit();
        line += ')';
    }
    return line;
}
